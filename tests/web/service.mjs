// The web service under test for the browser tests: the service program on its own copy of
// the sample edition and a free loopback port, and the steps a test takes in the question
// page of its Main frame.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

// Starts the service; `profileIni`: settings added to the sample's product INI file. Gives
// the home folder and the address of the product's first request; the service and the
// folder go when the process ends.
export async function startService(program, kbFolder, product, profileIni) {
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
  process.on('exit', () => {
    service.kill('SIGTERM');
    fs.rmSync(home, { recursive: true, force: true });
  });
  return { home, start: `http://127.0.0.1:${port}/Velto/Vkt_iis2.asp?WCI=CTLMSG&WCE=Read&${product}XS` };
}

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
export async function mainFrame(tab) {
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
export async function press(tab, action) {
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
export async function fieldOf(frame, question) {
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

export async function type(frame, question, text) {
  const nn = await fieldOf(frame, question);
  if (!nn) throw new Error(`no field for "${question}"`);
  await frame.evaluate((name, value) => { document.getElementsByName(name)[0].value = value; }, `Q${nn}I`, text);
}
export async function valueOf(frame, question) {
  const nn = await fieldOf(frame, question);
  if (!nn) return null;
  return frame.evaluate((name) => document.getElementsByName(name)[0].value, `Q${nn}I`);
}
export async function choose(frame, question, letter) {
  const nn = await fieldOf(frame, question);
  if (!nn) throw new Error(`no choice for "${question}"`);
  await frame.evaluate((name, value) => {
    for (const radio of document.getElementsByName(name)) radio.checked = radio.value === value;
  }, `Q${nn}`, letter);
}

// Opens the service's first page in `tab`; `asIe`: the browser calls itself Internet
// Explorer.
export async function open(tab, start, asIe) {
  if (asIe) {
    await tab.evaluateOnNewDocument(() => {
      Object.defineProperty(navigator, 'appName', { get: () => 'Microsoft Internet Explorer' });
    });
  }
  await tab.goto(start, { waitUntil: 'load', timeout: 30000 });
  return mainFrame(tab);
}
