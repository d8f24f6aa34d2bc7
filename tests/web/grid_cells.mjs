// Chromium fills in a grid question's cells in a small page that a test wrote (the table and
// the TableSet function as the question page writes them): it types into two text cells,
// ticks a Yes radio, totals the column and prints the posted text as "TABLEDATA " + text
// and the column total as "TOTAL " + value, for the test to store back.
import fs from 'node:fs';
import { runInChromium } from './browser.mjs';

const page = fs.readFileSync(process.argv[2]);
const files = { '/grid': { type: 'text/html; charset=windows-1252', body: page } };
await runInChromium(files, async (tab, base) => {
  const errors = [];
  tab.on('pageerror', (error) => errors.push(error.message));
  await tab.goto(`${base}/grid`, { waitUntil: 'load', timeout: 30000 });
  await tab.type('#I010102', 'Car');
  await tab.type('#I010202', '5000');
  await tab.type('#I010203', '250');
  await tab.click('input[name=D010302][value=Yes]');
  const result = await tab.evaluate(() => {
    TotColHandler();
    return { posted: TableSet(), total: document.MF.CTOTAL2.value };
  });
  if (errors.length > 0) {
    console.error(`script errors: ${errors.join('; ')}`);
    return false;
  }
  console.log(`TABLEDATA ${result.posted}`);
  console.log(`TOTAL ${result.total}`);
  return true;
});
