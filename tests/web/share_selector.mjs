// Chromium works the percentage selector of a share list in a page that a test wrote (the
// selector for a share of at most 40 percent): a typed share with decimals is shown and sent
// as a whole number and a fraction, a share above the maximum shows the exceeding text and
// OK sends nothing, and the pie image follows the share.
import fs from 'node:fs';
import { runInChromium } from './browser.mjs';

const page = fs.readFileSync(process.argv[2]);
const files = { '/share': { type: 'text/html; charset=windows-1252', body: page } };
await runInChromium(files, async (tab, base) => {
  const errors = [];
  const problems = [];
  tab.on('pageerror', (error) => errors.push(error.message));
  await tab.goto(`${base}/share`, { waitUntil: 'load', timeout: 30000 });
  // The question page that opened the selector, as far as OK reaches it.
  await tab.evaluate(() => {
    window.sent = [];
    window.opener = { document: { location: { replace: (address) => window.sent.push(address) } } };
    window.close = () => {};
  });
  const share = (typed) => tab.evaluate((value) => {
    document.getElementById('percent').value = value;
    Calculate();
    OK_onclick();
    return { text: ResultText.innerText, pie: PieChart.src, passed: PassBack, sent: window.sent.slice() };
  }, typed);

  const half = await share('12.5');
  if (half.text !== 'Selected share is 12 1/2%') problems.push(`12.5 shows "${half.text}"`);
  if (!half.sent[0]?.endsWith('|12%201%2F2RS=wq')) problems.push(`12.5 sent ${half.sent[0]}`);
  const tooMuch = await share('45');
  if (tooMuch.text !== 'Selected share is 45% which exceeds the remaining maximum for this share.')
    problems.push(`45 shows "${tooMuch.text}"`);
  if (tooMuch.sent.length !== 1) problems.push('OK sent a share above the maximum');
  const pies = [['41.9', 'UVRA40P.gif'], ['42', 'UVRA45P.gif'], ['3', 'UVRA0P.gif'], ['97', 'UVRA100P.gif']];
  for (const [typed, image] of pies) {
    const shown = await share(typed);
    if (!shown.pie.toLowerCase().endsWith(`/img/${image.toLowerCase()}`)) problems.push(`${typed} shows ${shown.pie}`);
  }
  if (errors.length > 0) problems.push(`script errors: ${errors.join('; ')}`);
  if (problems.length > 0) {
    console.error(problems.join('\n'));
    return false;
  }
  console.log('the share selector: fractions, the maximum and the pie images');
  return true;
});
