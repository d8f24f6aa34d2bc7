// Chromium walks the sample edition's whole will interview through the web service as a
// client would, twice: a single client, then (after New) a married client with two children,
// guardians, executors and two gifts who leaves the will with the practice, answered with the
// page's own controls (a click on a choice's text, typing into the fields, the pick list's
// pop-up, the drop-down list, the address finder's list of premises at a postcode, the
// radios of the column questions), page by page with the Next button. The assets grid keeps every cell after Next
// and Back and totals its values as they are typed; an impossible date of birth is refused.
// Then the Check button (which says on the page whether required answers are missing) and
// the PDF button of the last page. An address shows its fields in the question's order. Every
// page and pop-up loads with no failed request (a 4xx of a page's pictures, style sheets or
// scripts) and no script error; the PDF's text holds the answers the will prints, the first
// gift's clause included. Save names the file and until when it can be reopened; the browser,
// closed and started again on its profile, opens the same address and gets the answers
// back. New asks before it clears the interview. The first and the last page, the grid, the
// column questions and the Save page are kept as screenshots in ARTIFACT_FOLDER.
//
//   node whole_interview.mjs SERVICE_PROGRAM KB_FOLDER ARTIFACT_FOLDER
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { runInChromium } from './browser.mjs';
import { startService, mainFrame, fieldOf } from './service.mjs';

const [program, kbFolder, artifacts] = process.argv.slice(2);
fs.mkdirSync(artifacts, { recursive: true });
const { home, start } = await startService(program, kbFolder, 'WQ');
const pause = (ms = 50) => new Promise((resolve) => setTimeout(resolve, ms));

// How each question is answered, by the start of its text; a list answers the question's
// next showing with its next entry (the children, the gifts and their questions come twice).
const choose = (...texts) => ({ kind: 'choose', values: texts });
const type = (...texts) => ({ kind: 'type', values: texts });
const fields = (labels, ...rows) => ({ kind: 'fields', labels, values: rows });
const pick = (text) => ({ kind: 'pick', values: [text] });
const select = (text) => ({ kind: 'select', values: [text] });
// The address finder: the postcode typed, its Go, the premises picked in the list pop-up;
// the address's fields then show the address found.
const find = (postcode, premises, address) => ({ kind: 'find', values: [postcode], premises, address });
const common = [
  ['Sex of the client?', choose('Male')],
  ['Title of the client (Mr', pick('Mr')],
  ['Full names of the client?', type('John Andrew Smith')],
  ['Forenames of the client?', type('John Andrew')],
  ['Surname of the client?', type('Smith')],
  ['Date of birth of the client?', type('04/07/1975')],
  ["Start from the practice's standard answers?", choose('No')],
];
const typedAddress = [
  ["Street of the client's home address?", type('12 Quay Street')],
  ["Town of the client's home address?", type('Sampleton')],
  ["Postcode of the client's home address?", type('SA1 2BC')],
];
const married = new Map([
  ...common,
  ["Postcode of the client's home address?", find('ZZ1 1AA', '12 Quay Street', {
    "Street of the client's home address?": '12 Quay Street',
    "Town of the client's home address?": 'Sampleton',
    "Postcode of the client's home address?": 'ZZ1 1AA',
  })],
  ['Marital status of the client?', choose('Married')],
  ["Full names of the client's spouse", type('Mary Jane Smith')],
  ['Surname of the spouse', type('Smith')],
  ['Date of birth of the spouse', type('12/03/1977')],
  ['Does John Andrew have children?', choose('Yes')],
  ['Full names of the child?', type('Lucy Ann Smith', 'Thomas Peter Smith')],
  ['Is this child a son or a daughter?', choose('Daughter', 'Son')],
  ['Date of birth of the child?', type('01/09/2015', '15/02/2018')],
  ['Are there more children to name?', choose('Yes', 'No')],
  ['Appoint guardians for the children', choose('Yes')],
  ['Full names of the guardian?', type('Anne Brown')],
  ['Relationship of the guardian', type('Aunt')],
  ['Address of the guardian?', fields(['Street', 'Town', 'Postcode'], ['3 Mill Lane', 'Ashford', 'TN23 1AB'])],
  ['Who are to be the executors?', choose('The spouse and one other')],
  ['Full names of the first executor?', type('Mary Jane Smith')],
  ['Relationship of the first executor', type('Wife')],
  ['Address of the first executor?', fields(['Street', 'Town', 'Postcode'], ['12 Quay Street', 'Sampleton', 'SA1 2BC'])],
  ['Full names of the second executor?', type('David Jones')],
  ['Relationship of the second executor', type('Friend')],
  ['Does the client wish to leave gifts?', choose('Yes')],
  ['Full names of the beneficiary of this gift?', type('Peter John Smith', 'Susan Clare Smith')],
  ['Relationship of the beneficiary', type('Brother', 'Sister')],
  ['What is this gift?', choose('A sum of money')],
  ['Describe the gift', type('the sum of 5000 pounds', 'the sum of 750 pounds')],
  ['Share of the gift to this beneficiary?', type('100', '100')],
  ['Are there more gifts?', choose('Yes', 'No')],
  ['Who receives the residue of the estate?', choose('The spouse')],
  ['Funeral wishes of the client?', choose('Cremation')],
  ['Any further funeral wishes?', type('A quiet service')],
  ['Date of signing?', type('01/12/2026')],
  ['Full names of the first witness?', type('Alan Green')],
  ['Full names of the second witness?', type('Beth White')],
  ['guidance for your', choose('Yes')],
  ['Your wishes for the executors', type('Look after the garden')],
  ['Who keeps the letter of wishes?', type('Mary Jane Smith')],
  ['Are there pets to be cared for?', choose('No')],
  ['Title of the keeper of the letter?', select('Mrs')],
  ['Where is the original will to be stored?', choose('At the practice')],
]);
// Asked once the will is left with the practice: the page shows them after its next request.
const kept = new Map([["The client's declaration", choose('Signed')]]);
const single = new Map([
  ...common,
  ...typedAddress,
  ['Date of birth of the client?', type('31/02/1960', '04/07/1975')],
  ['Marital status of the client?', choose('Single')],
  ['Does John Andrew have children?', choose('No')],
  ['Who are to be the executors?', choose('Two other people')],
  ['Full names of the first executor?', type('Ruth Green')],
  ['Relationship of the first executor', type('Sister')],
  ['Full names of the second executor?', type('David Jones')],
  ['Relationship of the second executor', type('Friend')],
  ['Does the client wish to leave gifts?', choose('No')],
  ['Who receives the residue of the estate?', choose('Named beneficiaries')],
  ['Full names of the residuary beneficiary?', type('Ruth Green')],
  ['Share of the residue to this beneficiary', type('100')],
  ['If a beneficiary dies before the client', choose('The other beneficiaries')],
  ['Funeral wishes of the client?', choose('Burial')],
  ['Date of signing?', type('01/12/2026')],
  ['Full names of the first witness?', type('Alan Green')],
  ['Full names of the second witness?', type('Beth White')],
  ['Are there pets to be cared for?', choose('No')],
  ['Where is the original will to be stored?', choose("At the client's home")],
]);
// The assets grid: a description and a value per row, and whether the asset is held jointly.
const assets = [['House', '250000', true], ['Car', '5000', false], ['Savings', '12500', false]];
const assetsTotal = '267500';
// The documents column questions: the radio under each row's column.
const documents = [['Birth certificate', 'Original'], ['Marriage certificate', 'Copy'], ['Deeds of the property', 'Not held']];
// What the will's PDF must hold: the answers it prints, with the first gift's clause.
const inTheWill = ['John Andrew Smith', '12 Quay Street', 'Sampleton', 'Mary Jane Smith',
  'Anne Brown', 'the sum of 5000 pounds', 'Peter John Smith', 'cremated', 'Last Will and Testament'];

await runInChromium({}, async (firstTab, base, restart) => {
  let tab = firstTab;
  const problems = [];
  const failed = new Set();
  const watch = (page, where) => {
    page.on('response', (response) => {
      if (response.status() >= 400) failed.add(`${response.status()} ${response.url().split('?')[0]} (${where})`);
    });
    // A picture still loading when the page moves on is dropped by the browser, not refused.
    page.on('requestfailed', (request) => {
      const reason = request.failure()?.errorText ?? '';
      if (reason !== 'net::ERR_ABORTED') failed.add(`no answer: ${request.url().split('?')[0]} ${reason} (${where})`);
    });
    page.on('pageerror', (error) => problems.push(`script error (${where}): ${error.message}`));
  };
  // What the pages' alerts said (a refused answer's notice), each dismissed.
  const alerts = [];
  const watchBrowser = async () => {
    watch(tab, 'question page');
    tab.on('dialog', async (dialog) => {
      alerts.push(dialog.message());
      await dialog.dismiss();
    });
    tab.browser().on('targetcreated', async (target) => {
      const page = await target.page();
      if (page) watch(page, 'pop-up');
    });
    await tab.setViewport({ width: 1024, height: 768 });
  };
  await watchBrowser();

  // The question page that follows `action` in the Main frame.
  async function after(action) {
    const frame = await mainFrame(tab);
    await frame.evaluate(() => { window.oldPage = 1; });
    await action(frame);
    for (let i = 0; i < 300; i++) {
      const next = await mainFrame(tab);
      if (await next.evaluate(() => !window.oldPage && !window.MsgSent && document.readyState === 'complete').catch(() => false))
        return next;
      await pause();
    }
    throw new Error('no question page came');
  }
  const click = async (frame, selector) => {
    const element = await frame.$(selector);
    if (!element) throw new Error(`the page has no ${selector}`);
    await element.click();
  };
  const textOf = (frame) => frame.evaluate(() => document.body.innerText);
  const noticeOf = (frame) => frame.evaluate(() => document.getElementById('PageNotice')?.innerText ?? '');

  // The pop-up window `action` opens, once it has loaded.
  async function popupOf(action) {
    const opened = new Promise((resolve) => tab.browser().once('targetcreated', resolve));
    await action();
    const popup = await (await opened).page();
    for (let i = 0; i < 200 && !(await popup.evaluate(() => document.readyState === 'complete').catch(() => false)); i++)
      await pause();
    return popup;
  }

  // The first button picture of a strip (Help, Go, List: "P", the strip, a digit) after the
  // question text.
  async function buttonAfter(frame, question) {
    const id = await frame.evaluate((wanted) => {
      const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_ELEMENT | NodeFilter.SHOW_TEXT);
      let seen = false;
      for (let node = walker.nextNode(); node; node = walker.nextNode()) {
        if (node.nodeType === Node.TEXT_NODE) seen = seen || node.textContent.includes(wanted);
        else if (seen && node.tagName === 'IMG' && /^P\d{3}/.test(node.id)) return node.id;
      }
      return null;
    }, question);
    return id ? frame.$(`img[id="${id}"]`) : null;
  }

  // The text of the chosen radio of a question, or null.
  async function chosenOf(frame, question) {
    const nn = await fieldOf(frame, question);
    return frame.evaluate((name) => {
      const radio = [...document.getElementsByName(name)].find((r) => r.checked);
      return radio ? radio.parentElement.innerText.trim() : null;
    }, `Q${nn}`);
  }

  async function valueOfField(frame, question) {
    const nn = await fieldOf(frame, question);
    return nn ? frame.evaluate((name) => document.getElementsByName(name)[0].value, `Q${nn}I`) : null;
  }

  async function answer(frame, question, how, value) {
    const nn = await fieldOf(frame, question);
    if (!nn) throw new Error(`no control for "${question}"`);
    if (how.kind === 'choose') {
      // A click on the choice's text: its label.
      const labels = await frame.$$(`label:has(input[name=Q${nn}])`);
      let clicked = false;
      for (const label of labels) {
        if (!(await label.evaluate((l) => l.innerText.trim())).startsWith(value)) continue;
        await label.click();
        clicked = true;
      }
      const chosen = await chosenOf(frame, question);
      if (!clicked || !chosen?.startsWith(value)) problems.push(`a click on "${value}" chose "${chosen}" for "${question}"`);
    } else if (how.kind === 'type' || how.kind === 'fields') {
      // The question's first field is named QnnI, each further one QnnI and its item number;
      // the page shows them in the question's own order (an address: Street, Town, Postcode).
      const named = [];
      for (const box of await frame.$$(`input[name^=Q${nn}I], textarea[name^=Q${nn}I]`)) {
        const item = (await box.evaluate((b) => b.name)).slice(`Q${nn}I`.length);
        if (/^\d*$/.test(item)) named.push({ box, item: item === '' ? 0 : Number(item) });
      }
      const shown = named.map((n) => n.item);
      if (shown.some((item, k) => k > 0 && item < shown[k - 1]))
        problems.push(`"${question}" shows its fields in the order ${shown.join(', ')}`);
      if (how.labels) {
        const labels = [];
        for (const { box } of named)
          labels.push(await box.evaluate((b) => b.closest('TR').cells[0].innerText.trim().replace(/:+$/, '')));
        if (labels.join('|') !== how.labels.join('|'))
          problems.push(`"${question}" shows its fields as ${labels.join(', ')}, not ${how.labels.join(', ')}`);
      }
      named.sort((a, b) => a.item - b.item);
      const boxes = named.map((n) => n.box);
      const texts = how.kind === 'fields' ? value : [value];
      if (boxes.length !== texts.length) problems.push(`"${question}" has ${boxes.length} text boxes, not ${texts.length}`);
      for (let i = 0; i < Math.min(boxes.length, texts.length); i++) {
        await boxes[i].click({ clickCount: 3 });
        await boxes[i].type(texts[i]);
      }
    } else if (how.kind === 'select') {
      const list = await frame.$(`select[name=Q${nn}I]`);
      if (!list) throw new Error(`no drop-down list for "${question}"`);
      await list.select(value);
    } else if (how.kind === 'find') {
      await frame.evaluate((name, text) => { document.getElementsByName(name)[0].value = text; }, `Q${nn}I`, value);
      const go = await buttonAfter(frame, question);
      if (!go) throw new Error(`"${question}" has no Go button`);
      const list = await popupOf(() => go.click());
      await list.waitForSelector('select[name=choices1]');
      const lines = await list.evaluate(() => [...document.getElementsByName('choices1')[0].options].map((o) => o.text.trim()));
      if (!lines.includes(how.premises)) problems.push(`the address finder listed ${lines.join(', ')} at ${value}`);
      await list.evaluate((wanted) => {
        const select = document.getElementsByName('choices1')[0];
        select.selectedIndex = [...select.options].findIndex((o) => o.text.trim() === wanted);
      }, how.premises);
      frame = await after(() => list.click('#OKButton img'));
      for (const [field, wanted] of Object.entries(how.address)) {
        const shown = await valueOfField(frame, field);
        if (shown !== wanted) problems.push(`after the address finder "${field}" shows "${shown}", not "${wanted}"`);
      }
    } else if (how.kind === 'pick') {
      const button = await frame.$(`img[id^=P${nn}]`);
      const list = await popupOf(() => button.click());
      await list.waitForSelector('select[name=choices1]');
      await list.select('select[name=choices1]', value);
      frame = await after(() => list.click('#OKButton img'));
      const shown = await frame.evaluate((name) => document.getElementsByName(name)[0].value, `Q${nn}I`);
      if (shown !== value) problems.push(`the pick list's "${value}" came back as "${shown}"`);
    }
    return frame;
  }

  // The grid's cells: descriptions and values typed, the joint radios clicked by their text.
  async function fillGrid(frame) {
    for (let row = 0; row < assets.length; row++) {
      const [description, value, joint] = assets[row];
      const r = String(row + 2).padStart(2, '0');
      const describe = await frame.$(`input[id$="01${r}"][id^=I]`);
      const worth = await frame.$(`input[id$="02${r}"][id^=I]`);
      if (!describe || !worth) throw new Error(`the grid has no cells in row ${r}`);
      await describe.click({ clickCount: 3 });
      await describe.type(description);
      await worth.click({ clickCount: 3 });
      await worth.type(value);
      const labels = await frame.$$(`label:has(input[name$="03${r}"][name^=D])`);
      for (const label of labels)
        if ((await label.evaluate((l) => l.innerText.trim())) === (joint ? 'Yes' : 'No')) await label.click();
    }
  }
  async function gridShown(frame) {
    return frame.evaluate(() => {
      const cells = [];
      for (let row = 2; row <= 4; row++) {
        const r = String(row).padStart(2, '0');
        const text = (column) => document.querySelector(`input[id^=I][id$="${column}${r}"]`)?.value;
        const yes = document.querySelector(`input[name^=D][name$="03${r}"][value=Yes]`)?.checked;
        cells.push([text('01'), text('02'), !!yes]);
      }
      return { cells, total: document.querySelector('input[id^=CTOTAL]')?.value };
    });
  }
  const sameGrid = (shown) => JSON.stringify(shown.cells) === JSON.stringify(assets);

  // Walks the interview from `frame` with the Next button, answering by `answers`; `onPage`
  // may act on a page before Next, and gives the page to go on from and whether to answer it
  // again. Gives the last page and the texts of the pages seen.
  async function walk(frame, answers, onPage) {
    let page = frame;
    const used = new Map();
    const seen = [];
    for (let pages = 1; pages <= 40; pages++) {
      const text = await textOf(page);
      seen.push(text);
      const chosen = [];
      for (const [question, how] of answers) {
        if (!text.includes(question)) continue;
        const round = used.get(question) ?? 0;
        used.set(question, round + 1);
        const value = how.values[Math.min(round, how.values.length - 1)];
        page = await answer(page, question, how, value);
        if (how.kind === 'choose') chosen.push([question, value]);
      }
      // A choice stays chosen when the page comes back (after a pick list, or a Check).
      for (const [question, value] of chosen) {
        const now = await chosenOf(page, question);
        if (!now?.startsWith(value)) problems.push(`"${question}" came back with "${now}", not "${value}"`);
      }
      if (process.env.SHOW_PAGES) console.log(`--- page ${pages}\n${text.slice(0, 1500)}`);
      if (onPage) {
        const next = await onPage(page, text);
        page = next.page;
        // The page came back (a refused answer): it is answered again.
        if (next.again) continue;
      }
      if (!(await page.$('#PgDn2'))) break;
      page = await after((f) => click(f, '#PgDn2'));
    }
    for (const question of answers.keys())
      if (!used.has(question)) problems.push(`the interview never asked "${question}"`);
    return { page, seen };
  }

  // --- The single client -------------------------------------------------------------
  await tab.goto(start, { waitUntil: 'load', timeout: 30000 });
  let page = await mainFrame(tab);
  await tab.screenshot({ path: path.join(artifacts, 'first_page.png'), fullPage: true });
  // An impossible date of birth is refused and the page says so; the date is then typed
  // again.
  let refused = false;
  const singleWalk = await walk(page, single, async (frame, text) => {
    if (refused || !text.includes('Date of birth of the client?')) return { page: frame };
    refused = true;
    await after((f) => click(f, '#PgDn2'));
    const refusal = alerts.find((text) => text.startsWith('31/02/1960 is not a date'));
    if (!refusal) problems.push(`the date 31/02/1960 was taken: the page said "${alerts.join(' / ')}"`);
    // Back on the page, the date is asked again.
    const back = await after((f) => click(f, '#PgUp2'));
    const shown = await valueOfField(back, 'Date of birth of the client?');
    if (shown !== '') problems.push(`the refused date shows as "${shown}"`);
    return { page: back, again: true };
  });
  page = singleWalk.page;
  if (singleWalk.seen.some((text) => text.includes("The client's assets")))
    problems.push('the single client, who keeps the will at home, was asked for the assets');
  if (singleWalk.seen.some((text) => text.includes("client's spouse")))
    problems.push('the single client was asked for a spouse');

  // New asks first: cancelled, the answers stay; confirmed, the interview starts again.
  const ask = async () => {
    const frame = await mainFrame(tab);
    const confirm = await popupOf(() => frame.$('#F3').then((button) => button.click()));
    await confirm.waitForSelector('#confirm');
    return confirm;
  };
  let confirm = await ask();
  const sentence = await confirm.evaluate(() => document.getElementById('sentence').innerText);
  if (!sentence.includes('You are about to clear all information')) problems.push(`New asked "${sentence}"`);
  await confirm.click('#cancel');
  page = await after((frame) => click(frame, '#Home'));
  if ((await valueOfField(page, 'Full names of the client?')) !== 'John Andrew Smith')
    problems.push('a cancelled New cleared the answers');
  confirm = await ask();
  page = await after(() => confirm.click('#confirm'));
  if ((await valueOfField(page, 'Full names of the client?')) !== '')
    problems.push('a confirmed New kept the answers');

  // --- The married client, who leaves the will with the practice ----------------------
  const onPage = async (frame, text) => {
    if (text.includes("The client's assets")) {
      await fillGrid(frame);
      const typed = await gridShown(frame);
      if (typed.total !== assetsTotal) problems.push(`the grid's total shows ${typed.total} as the values are typed`);
      await tab.screenshot({ path: path.join(artifacts, 'grid.png'), fullPage: true });
      // Next and Back: every cell is kept.
      let back = await after((f) => click(f, '#PgDn2'));
      back = await after((f) => click(f, '#PgUp2'));
      const kept = await gridShown(back);
      if (!sameGrid(kept)) problems.push(`after Next and Back the grid shows ${JSON.stringify(kept.cells)}`);
      if (kept.total !== assetsTotal) problems.push(`after Back the grid's total shows ${kept.total}`);
      frame = back;
    }
    if (text.includes('Birth certificate')) {
      for (const [row, column] of documents) {
        const nn = await fieldOf(frame, row);
        const radio = nn && (await frame.$(`input[name=Q${nn}][title="${column}"]`));
        if (!radio) problems.push(`the column question "${row}" has no radio under "${column}"`);
        else await radio.click();
      }
      const headings = await frame.evaluate(() => [...document.querySelectorAll('TH')].map((h) => h.innerText.trim()));
      if (headings.join('|') !== 'Original|Copy|Not held') problems.push(`the column heading shows ${headings.join(', ')}`);
      if ((await textOf(frame)).includes('ColumnSelect')) problems.push('the column questions show their marker text');
      await tab.screenshot({ path: path.join(artifacts, 'columns.png'), fullPage: true });
    }
    return { page: frame };
  };
  const marriedWalk = await walk(page, married, onPage);
  // Check: the Go button of "Check the answers given so far"; the page it brings shows the
  // questions of a will kept by the practice.
  const check = async (frame) => {
    const goButton = await buttonAfter(frame, 'Check the answers given so far');
    if (goButton) return after(() => goButton.click());
    problems.push('the check question has no Go button');
    return frame;
  };
  const keptWalk = await walk(await check(marriedWalk.page), kept, onPage);
  marriedWalk.seen.push(...keptWalk.seen);
  page = keptWalk.page;
  for (const wanted of ["The client's assets", 'Birth certificate'])
    if (!marriedWalk.seen.some((text) => text.includes(wanted))) problems.push(`the interview never showed "${wanted}"`);
  const lastText = marriedWalk.seen[marriedWalk.seen.length - 1];
  if (!lastText.includes('Your will as a PDF document')) problems.push(`the last page is not the PDF page: ${lastText.slice(0, 300)}`);

  page = await check(page);
  const checkedText = await textOf(page);
  for (const question of ['Are there pets to be cared for?', "The client's declaration"])
    if (checkedText.includes(question) && !(await chosenOf(page, question))) problems.push(`after Check "${question}" shows no choice`);
  // The check says on the page what it found: every required answer of this walk is given.
  const checked = await noticeOf(page);
  if (checked !== 'Every required answer has been given.') problems.push(`Check said "${checked}"`);
  await tab.screenshot({ path: path.join(artifacts, 'last_page.png'), fullPage: true });

  // The PDF button: the window it opens is asked for with the page's own session.
  const pdfButton = await buttonAfter(page, 'Your will as a PDF document');
  if (!pdfButton) {
    problems.push('the last page has no PDF button');
  } else {
    await page.evaluate(() => {
      window.open = (url) => { window.pdfAddress = url; return { opener: self }; };
    });
    await pdfButton.click();
    const pdf = await page.evaluate(async () => {
      const response = await fetch(window.pdfAddress);
      return { type: response.headers.get('content-type'), bytes: Array.from(new Uint8Array(await response.arrayBuffer())) };
    });
    const file = path.join(artifacts, 'will.pdf');
    fs.writeFileSync(file, Buffer.from(pdf.bytes));
    if (!pdf.type?.startsWith('application/pdf')) {
      problems.push(`the PDF came as ${pdf.type}`);
    } else {
      const willText = execFileSync('pdftotext', ['-layout', file, '-']).toString().replace(/\s+/g, ' ');
      for (const wanted of inTheWill)
        if (!willText.includes(wanted)) problems.push(`the will lacks "${wanted}"`);
      if (!/give the sum of 5000 pounds to Peter John Smith absolutely/i.test(willText))
        problems.push(`the will has no gift clause: ${willText.slice(0, 1500)}`);
    }
  }

  // Save: the page names the file and says until when this browser can open it again.
  page = await after((frame) => click(frame, '#F2'));
  const notice = await noticeOf(page);
  const savedAs = /^The interview has been saved as "([^"]+)"\. .* until (\d\d:\d\d)/.exec(notice);
  if (!savedAs) problems.push(`Save said "${notice}"`);
  else if (!fs.existsSync(path.join(home, 'files', savedAs[1]))) problems.push(`Save named ${savedAs[1]}, which is not in files`);
  await tab.screenshot({ path: path.join(artifacts, 'save_page.png'), fullPage: true });

  // The browser closed and started again on its profile: the same address brings the
  // interview back with its answers.
  const address = tab.url();
  tab = await restart();
  await watchBrowser();
  await tab.goto(address, { waitUntil: 'load', timeout: 30000 });
  page = await mainFrame(tab);
  page = await after((frame) => click(frame, '#Home'));
  if ((await valueOfField(page, 'Full names of the client?')) !== 'John Andrew Smith')
    problems.push(`the reopened address did not bring the answers back: ${(await textOf(page)).slice(0, 300)}`);

  for (const failure of failed) problems.push(`failed request: ${failure}`);
  if (problems.length > 0) {
    console.error(problems.join('\n'));
    return false;
  }
  console.log(`walked ${singleWalk.seen.length} pages of a single client's will and ${marriedWalk.seen.length} of a married ` +
    "client's, every question answered with its controls; the PDF holds the gift; the reopened address brought the answers back");
  return true;
}, 420);
