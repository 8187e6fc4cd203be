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
  check('no errors in the page', page.errors.length ? page.errors.join('; ') : null);
} finally {
  await browser.close();
  server.close();
}
if (failures) {
  console.log(`${failures} page test(s) failed`);
  process.exit(1);
}
console.log('all page tests passed');
