// The browser the web pages are tested in: the system's Chromium (TORVALINE_CHROMIUM),
// driven headless by puppeteer-core, opens pages served on 127.0.0.1. A test calls
// runInChromium with the files to serve and a check of the loaded tab; the process exits 0
// when the check passed, 1 when it failed, 77 (skipped) when no Chromium is named and no CI
// run requires one; a check that takes longer than `seconds` fails. The check is also given
// `restart`: it closes the browser and starts it again on the same profile (its kept cookies
// and all), and gives the new browser's first tab.
import http from 'node:http';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

export async function runInChromium(files, check, seconds = 60) {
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
    console.error(`the browser did not finish within ${seconds} seconds`);
    process.exit(1);
  }, seconds * 1000);

  // files: address path -> { type, body }; anything else is 404.
  const server = http.createServer((request, response) => {
    const file = files[request.url.split('?')[0]];
    if (!file) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, { 'Content-Type': file.type });
    response.end(file.body);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const base = `http://127.0.0.1:${server.address().port}`;

  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'torvaline-chromium-'));
  // Chromium will not start as root inside its sandbox; our users are never root.
  const asRoot = process.getuid?.() === 0;
  let browser;
  let failed = false;
  const launch = () => puppeteer.launch({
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
  const restart = async () => {
    await browser.close();
    browser = await launch();
    return browser.newPage();
  };
  try {
    browser = await launch();
    console.log(`[ browser  ] ${await browser.version()}`);
    const tab = await browser.newPage();
    failed = !(await check(tab, base, restart));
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
}
