// Chromium opens a page served on 127.0.0.1 and reads its text.
import { runInChromium } from './browser.mjs';

const page = '<!DOCTYPE html><html><head><meta charset="utf-8"><title>Torvaline</title></head>' +
  '<body><p id="greeting">Your will is ready to sign</p></body></html>';

await runInChromium({ '/': { type: 'text/html; charset=utf-8', body: page } }, async (tab, base) => {
  await tab.goto(`${base}/`, { waitUntil: 'load', timeout: 30000 });
  const title = await tab.title();
  const text = await tab.$eval('#greeting', (element) => element.textContent);
  if (title !== 'Torvaline' || text !== 'Your will is ready to sign') {
    console.error(`the page read back wrong: title "${title}", text "${text}"`);
    return false;
  }
  console.log(`read "${text}" from ${base}/`);
  return true;
});
