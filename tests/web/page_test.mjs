// The page in headless Chromium against the native hosts: the same scripts give the
// same screens byte for byte; the page's own mouse and keyboard work the program; and
// a session recorded in the page replays natively to the same screen.
//
//   node tests/web/page_test.mjs PAGE_FOLDER NATIVE_VORMEL
//
// With VORMEL_PAGE_PICTURES=FOLDER, the pictures of a case that differs are kept there.
import { readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import {
  canvasPicture,
  difference,
  keepPictures,
  launchBrowser,
  openTestPage,
  runInPage,
  runNative,
  servePage,
} from './page_harness.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const [pageFolder, nativeBinary] = process.argv.slice(2);
if (!pageFolder || !nativeBinary) {
  console.error('usage: node page_test.mjs PAGE_FOLDER NATIVE_VORMEL');
  process.exit(2);
}
const script = (name) => readFileSync(join(here, 'scripts', name), 'utf8');
const photo = readFileSync(join(here, '..', 'data', 'gif', 'pil-photo-256.gif'));

const vesa = ['--display=vesa'];
const frameCases = [
  { name: 'menus on the super-VGA card', args: vesa, script: 'menus.script' },
  { name: 'menus on the TIGA board', args: ['--display=tiga'], script: 'menus.script' },
  { name: 'menus on PGL type 17', args: ['--display=pgl', '--pgl-board=17'], script: 'menus.script' },
  { name: 'nested menus and the screen under them', args: vesa, script: 'nested_menus.script' },
  { name: 'a GIF loaded through the file dialog', args: vesa, script: 'gif_load.script', files: { 'PHOTO.GIF': photo } },
  { name: 'lines, strokes and points', args: vesa, script: 'draw_lines.script' },
  { name: 'rectangles, fill mode and exclusive-or', args: vesa, script: 'draw_rectangles.script' },
  { name: 'blocks, polygons and tools that draw nothing', args: vesa, script: 'draw_blocks.script' },
  { name: 'the fat bits editor', args: vesa, script: 'fatbits.script', files: { 'PHOTO.GIF': photo } },
];

// The page's own mouse and keyboard, as a person uses them: every step is the same
// step of a script for the native host, and both end on the same screen.
async function realInput(page) {
  await page.evaluate(() => {
    window.interactiveRun = window.vormelTest.run(['--display=vesa'], '', {});
  });
  await quiet(page);
  const box = await page.$eval('#canvas', (canvas) => {
    const r = canvas.getBoundingClientRect();
    return { left: r.left, top: r.top, scale: r.width / canvas.width };
  });
  const at = (x, y) => [box.left + (x + 0.5) * box.scale, box.top + (y + 0.5) * box.scale];
  const move = async (x, y) => {
    await page.mouse.move(...at(x, y));
    await quiet(page);
  };
  const click = async (x, y, button = 'left') => {
    await page.mouse.move(...at(x, y));
    await page.mouse.down({ button });
    await page.mouse.up({ button });
    await quiet(page);
  };
  const results = [];
  const compare = async (name, script, files = {}) => {
    const native = await runNative(nativeBinary, ['--display=vesa'], script, files);
    results.push([name, native.picture ? difference(native.picture, await canvasPicture(page)) : 'no native screen']);
  };

  // The main menu, then the draw menu and its line tool: a line drawn and ended.
  await click(320, 240, 'right');
  await compare('a right click opens the main menu', 'click right 320 240\nidle 30\n');
  await click(380, 251);
  await click(485, 240);
  await click(100, 300);
  await move(300, 350);
  await click(300, 350);
  await click(300, 350, 'right');
  await move(600, 20);
  const drawing =
    'click right 320 240\nidle 30\nclick left 380 251\nidle 30\nclick left 485 240\nidle 30\n' +
    'click left 100 300\nidle 10\nmove 300 350\nidle 10\nclick left\nidle 10\nclick right\nidle 30\n' +
    'move 600 20\nidle 10\n';
  await compare('menus chosen and a line drawn with the mouse', drawing);

  // A picture dropped onto the page, found in the file dialog by a typed pattern,
  // loaded and placed.
  await dropFile(page, 'PHOTO.GIF', photo);
  await click(320, 240, 'right');
  await click(380, 311);
  await click(319, 167);
  await page.keyboard.type('*.GIF');
  await page.keyboard.press('Enter');
  await quiet(page);
  await page.mouse.click(...at(298, 211), { clickCount: 1 });
  await page.mouse.click(...at(298, 211), { clickCount: 2 });
  await quiet(page);
  await click(400, 300);
  await move(600, 20);
  const loading =
    drawing +
    'click right 320 240\nidle 30\nclick left 380 311\nidle 30\nclick left 319 167\nidle 10\n' +
    'key *.GIF\nkey <Enter>\nidle 30\nclick left 298 211\nidle 10\nclick left 298 211\nidle 30\n' +
    'click left 400 300\nidle 30\nmove 600 20\nidle 10\n';
  await compare('a dropped picture loaded through the dialog by mouse and keyboard', loading, {
    'PHOTO.GIF': photo,
  });

  // The session as the page recorded it replays natively to the screen the page shows.
  const session = await page.evaluate(() => window.vormelTest.session());
  const replay = await runNative(nativeBinary, ['--display=vesa'], session, { 'PHOTO.GIF': photo });
  results.push([
    'the session recorded in the page replays natively to the same screen',
    replay.picture ? difference(replay.picture, await canvasPicture(page)) : `no replay screen: ${replay.output}`,
  ]);
  await page.evaluate(() => {
    window.vormelTest.stop();
    return window.interactiveRun;
  });
  return results;
}

// Drive C: in the browser's storage: the samples on a first visit, a dropped picture still
// there after a reload.
async function keptDrive(browser, url) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const listed = () => page.$eval('#drive', (list) => list.textContent);
  await page.goto(url);
  await page.waitForFunction(() => document.getElementById('drive').textContent.includes('SUNSET.GIF'));
  const samples = await listed();
  await dropFile(page, 'KEPT.GIF', photo);
  await page.waitForFunction(() => !window.vormelTest.storing());
  await page.reload();
  await page.waitForFunction(() => document.getElementById('drive').textContent.includes('SUNSET.GIF'));
  const after = await listed();
  await context.close();
  const missing = ['SUNSET.GIF', 'RINGS.GIF', 'CHECKS.GIF'].filter((name) => !samples.includes(name));
  if (missing.length) return `no samples on a first visit: ${missing.join(', ')}`;
  return after.includes('KEPT.GIF') ? null : `after a reload C: holds ${after}`;
}

// A file dropped onto the page as a person drops one, until drive C: lists it.
async function dropFile(page, name, bytes) {
  await page.evaluate(
    (fileName, content) => {
      const transfer = new DataTransfer();
      transfer.items.add(new File([new Uint8Array(content)], fileName));
      document.body.dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true }));
    },
    name,
    [...bytes],
  );
  await page.waitForFunction((fileName) => document.getElementById('drive').textContent.includes(fileName), {}, name);
}

// Until the program has waited for input, with nothing new to draw, for a while.
async function quiet(page) {
  await page.waitForFunction(() => window.vormelTest.quietFor() > 150, { polling: 20, timeout: 20000 });
}

let failures = 0;
function check(name, problem) {
  if (problem) {
    failures++;
    console.log(`FAIL ${name}: ${problem}`);
  } else {
    console.log(`ok   ${name}`);
  }
}

const { server, url } = await servePage(pageFolder);
const browser = await launchBrowser();
try {
  const page = await openTestPage(browser, url);
  for (const test of frameCases) {
    const text = script(test.script);
    const native = await runNative(nativeBinary, test.args, text, test.files);
    const status = await runInPage(page, test.args, text, test.files);
    let problem = null;
    if (!native.picture) problem = `the native run left no screenshot (status ${native.status}): ${native.output}`;
    else if (status !== native.status) problem = `exit status ${status} in the page, ${native.status} natively`;
    else {
      const shown = await canvasPicture(page);
      problem = difference(native.picture, shown);
      if (problem && process.env.VORMEL_PAGE_PICTURES) {
        keepPictures(process.env.VORMEL_PAGE_PICTURES, test.script, { native: native.picture, page: shown });
      }
    }
    check(`same screen as the native host: ${test.name}`, problem);
  }
  const inputPage = await openTestPage(browser, url, '&lock=0');
  for (const [name, problem] of await realInput(inputPage)) check(name, problem);
  check('drive C: keeps the samples and a dropped picture across a reload', await keptDrive(browser, url));
  check('no errors in the pages', [...page.errors, ...inputPage.errors].join('; ') || null);
} finally {
  await browser.close();
  server.close();
}
if (failures) {
  console.log(`${failures} page test(s) failed`);
  process.exit(1);
}
console.log('all page tests passed');
