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
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { runInChromium } from './browser.mjs';
import { startService, open as openPage, press, type, valueOf, choose } from './service.mjs';

const [program, kbFolder, variant, profileIni] = process.argv.slice(2);
const asIe = variant === 'ie';
const product = variant === 'ww' ? 'WW' : 'WQ';

const { home, start } = await startService(program, kbFolder, product, profileIni);
const open = (tab) => openPage(tab, start, asIe);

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
