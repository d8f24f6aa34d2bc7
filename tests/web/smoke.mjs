// The browser that the web pages are tested in: the system's Chromium (TORVALINE_CHROMIUM),
// driven headless by puppeteer-core, opens a page served on 127.0.0.1 and reads its text.
// Exit 0 when it did, 1 when it failed, 77 (skipped) when no Chromium is named and no CI
// run requires one.
import http from 'node:http';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

const chromium = process.env.TORVALINE_CHROMIUM;
const required = process.env.CI === 'true' || process.env.TORVALINE_REQUIRE_SERVICES === '1';
if (!chromium) {
  if (required) {
    console.error('TORVALINE_CHROMIUM is not set: scripts/services.sh has not found Chromium');
    process.exit(1);
  }
  console.log('skipped: TORVALINE_CHROMIUM is not set (scripts/services.sh start)');
  process.exit(77);
}

let puppeteer;
try {
  ({ default: puppeteer } = await import('puppeteer-core'));
} catch (error) {
  console.error(`puppeteer-core is not installed in tests/web (scripts/install-deps.sh): ${error.message}`);
  process.exit(1);
}

// A hung browser must fail the test, not hold it until ctest's time-out.
const watchdog = setTimeout(() => {
  console.error('the browser did not finish within 60 seconds');
  process.exit(1);
}, 60000);

const page = '<!DOCTYPE html><html><head><meta charset="utf-8"><title>Torvaline</title></head>' +
  '<body><p id="greeting">Your will is ready to sign</p></body></html>';
const server = http.createServer((request, response) => {
  response.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' });
  response.end(page);
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const url = `http://127.0.0.1:${server.address().port}/`;

const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'torvaline-chromium-'));
// Chromium will not start as root inside its sandbox; our users are never root.
const asRoot = process.getuid?.() === 0;
let browser;
let failed = false;
try {
  browser = await puppeteer.launch({
    executablePath: chromium,
    headless: true,
    pipe: true,
    userDataDir: profile,
    timeout: 30000,
    protocolTimeout: 30000,
    args: [
      '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', ...(asRoot ? ['--no-sandbox'] : []),
    ],
  });
  console.log(`[ browser  ] ${await browser.version()}`);
  const tab = await browser.newPage();
  await tab.goto(url, { waitUntil: 'load', timeout: 30000 });
  const title = await tab.title();
  const text = await tab.$eval('#greeting', (element) => element.textContent);
  if (title !== 'Torvaline' || text !== 'Your will is ready to sign') {
    console.error(`the page read back wrong: title "${title}", text "${text}"`);
    failed = true;
  } else {
    console.log(`read "${text}" from ${url}`);
  }
} catch (error) {
  console.error(`the browser failed: ${error.message}`);
  failed = true;
} finally {
  if (browser) await browser.close().catch(() => {});
  server.close();
  fs.rmSync(profile, { recursive: true, force: true });
  clearTimeout(watchdog);
}
process.exit(failed ? 1 : 0);
