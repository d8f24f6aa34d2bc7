// Chromium answers the will's questions through the web service: the service address leads
// through the loader page and the frame set to the first question page; the answers typed
// and chosen are stored page by page, Next and Previous step through the interview, Save
// keeps the answers, a second browser keeps its own answers, and the PDF button of the last
// page sends a PDF document.
//
//   node answers_will.mjs SERVICE_PROGRAM KB_FOLDER ns|ie|ww [PROFILE_INI]
//
// ns: the page form Chromium gets; ie: the browser calls itself Internet Explorer; ww: the
// second profile of PROFILE_INI, with the navigation column and outstanding-question frames.
import { spawn, execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { runInChromium } from './browser.mjs';

const [program, kbFolder, variant, profileIni] = process.argv.slice(2);
const asIe = variant === 'ie';
const product = variant === 'ww' ? 'WW' : 'WQ';

// The service on its own copy of the sample edition and a free loopback port.
const home = fs.mkdtempSync(path.join(os.tmpdir(), 'torvaline-web-'));
fs.cpSync(kbFolder, home, { recursive: true });
if (profileIni) addSettings(path.join(home, 'zzprod.ini'), fs.readFileSync(profileIni, 'latin1'));
const service = spawn(program, ['Iserver,zz,wq,uvra', '--home', home, '--port', '0'], {
  stdio: ['ignore', 'pipe', 'inherit'],
});
const port = await new Promise((resolve, reject) => {
  let seen = '';
  let found = 0;
  service.stdout.on('data', (chunk) => {
    seen += chunk;
    const listening = /listening on 127\.0\.0\.1:(\d+)/.exec(seen);
    if (listening) found = Number(listening[1]);
    if (found && seen.includes('service ready')) resolve(found);
  });
  service.on('exit', (code) => reject(new Error(`the service ended with ${code}`)));
});
const start = `http://127.0.0.1:${port}/Velto/Vkt_iis2.asp?WCI=CTLMSG&WCE=Read&${product}XS`;
process.on('exit', () => {
  service.kill('SIGTERM');
  fs.rmSync(home, { recursive: true, force: true });
});

// Puts each line of `extra` under the heading of its section in the INI file `file`.
function addSettings(file, extra) {
  const lines = fs.readFileSync(file, 'latin1').split(/\r?\n/);
  let section = '';
  for (const line of extra.split(/\r?\n/)) {
    if (line.startsWith(';') || line.trim() === '') continue;
    if (line.startsWith('[')) {
      section = line.trim();
      continue;
    }
    const at = lines.findIndex((l) => l.trim() === section);
    if (at < 0) throw new Error(`${file} has no section ${section}`);
    lines.splice(at + 1, 0, line);
  }
  fs.writeFileSync(file, lines.join('\r\n'), 'latin1');
}

// The frame that holds the question page, once its form is there.
async function mainFrame(tab) {
  for (let i = 0; i < 200; i++) {
    const frame = tab.frames().find((f) => f.name() === 'Main');
    if (frame) {
      const ready = await frame.evaluate(() => !!document.forms.MF && document.readyState === 'complete').catch(() => false);
      if (ready) return frame;
    }
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  throw new Error('no question page in the Main frame');
}

// Runs `action` in the question page (a click function of the page, or a script of the
// test) and waits for the next page.
async function press(tab, action) {
  const frame = await mainFrame(tab);
  const pressed = await frame.evaluate((name) => {
    if (name.startsWith('go:')) {
      MsgSent = 1;
      self.location.replace(GOPATH + name.slice(3).replace('<id>', CLIENTENDID) + RequesterService);
      return '';
    }
    if (typeof window[name] !== 'function') return `the page has no ${name}: ${document.body.innerText.slice(0, 300)}`;
    window[name]();
    return '';
  }, action);
  if (pressed) throw new Error(pressed);
  for (let i = 0; i < 200; i++) {
    const next = await mainFrame(tab);
    const text = await next.evaluate(() => document.body.innerText).catch(() => undefined);
    const sent = await next.evaluate(() => window.MsgSent).catch(() => 1);
    if (!sent && text !== undefined) return next;
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  throw new Error(`no page after ${action}`);
}

// The place (01 to 30) of the first control after the question text `question`.
async function fieldOf(frame, question) {
  return frame.evaluate((wanted) => {
    const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_ELEMENT | NodeFilter.SHOW_TEXT);
    let seen = false;
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      if (node.nodeType === Node.TEXT_NODE) {
        if (node.textContent.includes(wanted)) seen = true;
        continue;
      }
      const named = /^Q(\d\d)I?$/.exec(node.getAttribute('name') || '');
      if (seen && named) return named[1];
    }
    return null;
  }, question);
}

async function type(frame, question, text) {
  const nn = await fieldOf(frame, question);
  if (!nn) throw new Error(`no field for "${question}"`);
  await frame.evaluate((name, value) => { document.getElementsByName(name)[0].value = value; }, `Q${nn}I`, text);
}
async function valueOf(frame, question) {
  const nn = await fieldOf(frame, question);
  if (!nn) return null;
  return frame.evaluate((name) => document.getElementsByName(name)[0].value, `Q${nn}I`);
}
async function choose(frame, question, letter) {
  const nn = await fieldOf(frame, question);
  if (!nn) throw new Error(`no choice for "${question}"`);
  await frame.evaluate((name, value) => {
    for (const radio of document.getElementsByName(name)) radio.checked = radio.value === value;
  }, `Q${nn}`, letter);
}

async function open(tab) {
  if (asIe) {
    await tab.evaluateOnNewDocument(() => {
      Object.defineProperty(navigator, 'appName', { get: () => 'Microsoft Internet Explorer' });
    });
  }
  await tab.goto(start, { waitUntil: 'load', timeout: 30000 });
  return mainFrame(tab);
}

// The PDF button of the page: the click function of the button whose request is "PF". The
// window it opens is caught, and its address asked for with the page's own session.
async function pressPdfButton(frame) {
  return frame.evaluate(async () => {
    const name = Object.keys(window).find((key) => /^P\d{3}Click$/.test(key) && String(window[key]).includes('PF'));
    if (!name) return { error: `no PDF button on the page: ${document.body.innerText.slice(0, 300)}` };
    let address = '';
    window.open = (url) => {
      address = url;
      return { opener: self };
    };
    window[name]();
    const response = await fetch(address);
    const bytes = new Uint8Array(await response.arrayBuffer());
    return { type: response.headers.get('content-type'), bytes: Array.from(bytes) };
  });
}

const typed = '<b>x</b> | 5%';
await runInChromium({}, async (tab) => {
  const problems = [];
  const errors = [];
  tab.on('pageerror', (error) => errors.push(error.message));
  const textOf = (frame) => frame.evaluate(() => document.body.innerText);

  let page = await open(tab);
  const kind = await page.evaluate(() => document.querySelector('table[width="590"]') ? 'NS' : 'IE');
  if (kind !== (asIe ? 'IE' : 'NS')) problems.push(`the pages take the ${kind} form`);
  if (variant === 'ww') {
    const frames = tab.frames().map((f) => f.name());
    for (const name of ['Nav', 'PrevOS', 'NextOS'])
      if (!frames.includes(name)) problems.push(`the second profile's frame set has no ${name} frame: ${frames}`);
  }
  await type(page, 'Full names of the client?', 'John Smith');
  await type(page, 'Forenames of the client?', typed);
  page = await press(tab, 'PgDnClick');
  if (!(await textOf(page)).includes('Marital status of the client?')) problems.push('Next did not lead to the marital status');
  await choose(page, 'Marital status of the client?', 'B');
  page = await press(tab, 'PgDnClick');
  if (!(await textOf(page)).includes("Full names of the client's spouse or civil partner?"))
    problems.push('no spouse questions after married');

  // A second browser of its own, interleaved.
  const other = await tab.browser().createBrowserContext();
  const otherTab = await other.newPage();
  let otherPage = await open(otherTab);
  await type(otherPage, 'Full names of the client?', 'Mary Jones');
  otherPage = await press(otherTab, 'PgDnClick');

  page = await press(tab, 'PgUpClick');
  const name = await valueOf(page, 'Full names of the client?');
  const forenames = await valueOf(page, 'Forenames of the client?');
  if (name !== 'John Smith') problems.push(`the first browser's name came back as "${name}"`);
  if (forenames !== typed) problems.push(`the typed forenames came back as "${forenames}"`);
  otherPage = await press(otherTab, 'PgUpClick');
  const otherName = await valueOf(otherPage, 'Full names of the client?');
  if (otherName !== 'Mary Jones') problems.push(`the second browser's name came back as "${otherName}"`);
  await other.close();

  // Save: the page comes back with its answers.
  page = await press(tab, 'F2Click');
  if ((await valueOf(page, 'Full names of the client?')) !== 'John Smith') problems.push('Save lost the answers');
  // ... and the interview is written to a file named from the client's answers.
  const interviews = (folder) => fs.readdirSync(folder, { recursive: true }).map(String)
    .filter((name) => /\.wq1$/i.test(name) && !/sample will/i.test(name))
    .filter((name) => !fs.readFileSync(path.join(folder, name), 'latin1').startsWith('New file in use'));
  if (interviews(home).length === 0) problems.push('Save wrote no interview file');

  // The last page (a jump beyond the table's end) has the PDF button.
  page = await press(tab, 'go:OG<id>|999');
  const pdf = await pressPdfButton(page);
  const body = Buffer.from(pdf.bytes ?? []);
  if (pdf.error) {
    problems.push(pdf.error);
  } else if (!pdf.type?.startsWith('application/pdf')) {
    problems.push(`the PDF came as ${pdf.type}: ${body.toString('latin1').slice(0, 200)}`);
  } else {
    const file = path.join(home, 'received.pdf');
    fs.writeFileSync(file, body);
    const text = execFileSync('pdftotext', [file, '-']).toString();
    // The will drafted from this browser's answers: its title and the name typed above.
    for (const wanted of ['Last Will and Testament', 'John Smith', 'IN WITNESS'])
      if (!text.includes(wanted)) problems.push(`the PDF lacks "${wanted}": "${text.trim().slice(0, 400)}"`);
  }

  if (errors.length > 0) problems.push(`script errors: ${errors.join('; ')}`);
  if (problems.length > 0) {
    console.error(problems.join('\n'));
    return false;
  }
  console.log(`answered the will (${variant}, ${kind} form): name, married, spouse page, back, a second browser, save, the PDF`);
  return true;
});
