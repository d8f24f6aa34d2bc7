// Chromium uses the question page's pop-up windows through the web service: the List button
// of the relationship question opens the pick list, the test picks an entry and presses OK,
// the service stores it ("OD") and the page shows it; the overview locator's Goto ("OG")
// moves the page to the section chosen.
//
//   node popups.mjs SERVICE_PROGRAM KB_FOLDER ie|ns
//
// ie: the browser calls itself Internet Explorer and gets the pop-ups as frame sets; ns: the
// pages Chromium gets as itself.
import { runInChromium } from './browser.mjs';
import { startService, open, mainFrame, fieldOf, valueOf, press } from './service.mjs';

const [program, kbFolder, variant] = process.argv.slice(2);
const asIe = variant === 'ie';
const { start } = await startService(program, kbFolder, 'WQ');
const pause = () => new Promise((resolve) => setTimeout(resolve, 50));

// Runs `action` in the question page and gives the pop-up window it opened.
async function popupOf(tab, action) {
  const opened = new Promise((resolve) => tab.browser().once('targetcreated', resolve));
  const frame = await mainFrame(tab);
  await frame.evaluate(() => { window.oldPage = 1; });
  await action(frame);
  const target = await opened;
  const popup = await target.page();
  for (let i = 0; i < 200 && !(await popup.evaluate(() => document.readyState === 'complete').catch(() => false)); i++)
    await pause();
  return popup;
}

// The frame of the pop-up that runs `test` true, or the pop-up's page itself.
async function popupPart(popup, name, test) {
  for (let i = 0; i < 200; i++) {
    const part = name ? popup.frames().find((f) => f.name() === name) : popup.mainFrame();
    if (part && (await part.evaluate(test).catch(() => false))) return part;
    await pause();
  }
  throw new Error(`the pop-up has no ${name || 'page'} ready: ${await popup.content().catch(() => '')}`);
}

// The question page that replaced the one the pop-up was opened from.
async function nextPage(tab) {
  for (let i = 0; i < 200; i++) {
    const frame = await mainFrame(tab);
    if (await frame.evaluate(() => !window.oldPage).catch(() => false)) return frame;
    await pause();
  }
  throw new Error('the pop-up did not change the question page');
}

await runInChromium({}, async (tab) => {
  const problems = [];
  const errors = [];
  tab.on('pageerror', (error) => errors.push(error.message));
  tab.browser().on('targetcreated', async (target) => {
    const page = await target.page();
    page?.on('pageerror', (error) => errors.push(`pop-up: ${error.message}`));
  });
  await open(tab, start, asIe);
  let page = await press(tab, 'go:JV<id>EX|x');
  const question = 'Relationship of the first executor to the client?';
  const nn = await fieldOf(page, question);
  if (!nn) throw new Error(`no executors' page: ${await page.evaluate(() => document.body.innerText.slice(0, 300))}`);

  // The pick list: Solicitor, then OK.
  const list = await popupOf(tab, (frame) => frame.evaluate((strip) => {
    const name = Object.keys(window).find((key) => key.startsWith(`P${strip}`) && key.endsWith('Click') &&
      String(window[key]).includes('LI'));
    window[name]();
  }, nn));
  if (asIe) {
    const entries = await popupPart(list, 'List', () => typeof C !== 'undefined');
    const picked = await entries.evaluate(() => {
      const cell = Array.from(document.querySelectorAll('[id=C]')).find((c) => c.innerText === 'Solicitor');
      if (!cell) return false;
      cell.click();
      return Current;
    });
    if (picked !== 'Solicitor') problems.push(`the pick list chose ${picked}`);
    const heading = await popupPart(list, 'Heading', () => document.body && document.body.innerText.includes('Select:'));
    if (!heading) problems.push('the pick list has no heading');
    const buttons = await popupPart(list, 'Options', () => typeof OK_onclick === 'function');
    await buttons.evaluate(() => OK_onclick());
  } else {
    const form = await popupPart(list, '', () => !!document.Lists);
    await form.evaluate(() => {
      const choices = document.Lists.choices1;
      choices.selectedIndex = Array.from(choices.options).findIndex((o) => o.text === 'Solicitor');
      OK_onclick();
    });
  }
  page = await nextPage(tab);
  const stored = await valueOf(page, question);
  if (stored !== 'Solicitor') problems.push(`the page shows "${stored}" for the relationship`);

  // The overview locator: the marital status section, then Goto.
  const overview = await popupOf(tab, (frame) => frame.evaluate(() => {
    window.open(GOPATH + 'F1' + CLIENTENDID + PassBack(), 'TorvOverview', 'width=400,height=300');
  }));
  if (asIe) {
    const lines = await popupPart(overview, 'List', () => typeof C !== 'undefined');
    const picked = await lines.evaluate(() => {
      const cell = Array.from(document.querySelectorAll('[id=C]')).find((c) => c.innerText === 'Marital Status');
      if (!cell) return document.body.innerText.slice(0, 300);
      cell.click();
      return Current;
    });
    if (!/^\d{3}$/.test(picked)) problems.push(`the locator chose "${picked}"`);
    const buttons = await popupPart(overview, 'Options', () => typeof OK_onclick === 'function');
    await buttons.evaluate(() => OK_onclick());
  } else {
    const form = await popupPart(overview, '', () => !!document.OverViewForm);
    await form.evaluate(() => {
      const lines = document.OverViewForm.QuestLines;
      lines.selectedIndex = Array.from(lines.options).findIndex((o) => /Marital.Status/.test(o.text));
      OK_onclick();
    });
  }
  page = await nextPage(tab);
  const text = await page.evaluate(() => document.body.innerText);
  if (!text.includes("Marital status of the client?")) problems.push(`Goto led to: ${text.slice(0, 200)} (${await page.evaluate(() => location.href)})`);

  if (errors.length > 0) problems.push(`script errors: ${errors.join('; ')}`);
  if (problems.length > 0) {
    console.error(problems.join('\n'));
    return false;
  }
  console.log(`the pop-ups (${variant}): the pick list stored its choice, the locator moved the page`);
  return true;
});
