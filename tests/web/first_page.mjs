// Chromium loads the sample's first question page as the service writes it (the golden page
// for browser kind "NS", which a real Chromium takes) and shows its controls: the client's
// sex as two radios, the text fields, the List button and the navigation column.
import fs from 'node:fs';
import { runInChromium } from './browser.mjs';

const pageFile = process.argv[2];
const page = fs.readFileSync(pageFile);
// The page's main script is installed with the web root; for this check the functions the
// page calls while it loads do nothing.
const mainScript = 'function UNA() {}\nfunction OFB() {}\nfunction killshift() {return true;}\n';

const files = {
  '/page': { type: 'text/html; charset=windows-1252', body: page },
  '/UVRA_Main_ScriptV1_38.js': { type: 'text/javascript', body: mainScript },
};
await runInChromium(files, async (tab, base) => {
  const errors = [];
  tab.on('pageerror', (error) => errors.push(error.message));
  await tab.goto(`${base}/page`, { waitUntil: 'load', timeout: 30000 });
  const seen = await tab.evaluate(() => ({
    radios: [...document.querySelectorAll('input[type=radio][name=Q01]')].map((e) => e.value),
    fields: [...document.querySelectorAll('input[type=text]')].map((e) => e.name),
    list: !!document.getElementById('P020'),
    next: !!document.getElementById('PgDn2'),
    previous: !!document.getElementById('PgUp2'),
    form: !!document.forms.MF,
    text: document.body.innerText,
  }));
  const problems = [];
  if (seen.radios.join() !== 'A,B') problems.push(`radios Q01: ${seen.radios.join()}`);
  for (const name of ['Q02I', 'Q03I', 'Q04I']) if (!seen.fields.includes(name)) problems.push(`no field ${name}`);
  if (!seen.list) problems.push('no List button P020');
  if (!seen.next || seen.previous) problems.push(`Next ${seen.next}, Previous ${seen.previous}`);
  if (!seen.form) problems.push('no form MF');
  if (!seen.text.includes('Sex of the client?')) problems.push('the first question text is not shown');
  if (errors.length > 0) problems.push(`script errors: ${errors.join('; ')}`);
  if (problems.length > 0) {
    console.error(`the first page: ${problems.join(', ')}`);
    return false;
  }
  console.log(`the first page shows ${seen.fields.length} fields, the radios ${seen.radios.join()} and its buttons`);
  return true;
});
