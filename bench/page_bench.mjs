// The page against the native script host, in headless Chromium: size, time to the
// first frame, the same work done by both, and what a waiting program costs the page.
// Prints ratios and whether each goal is met; exits non-zero only when a measurement
// could not be made (a run that failed or showed another screen).
//
//   node bench/page_bench.mjs PAGE_FOLDER NATIVE_VORMEL
import { mkdtempSync, readFileSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { gif } from '../host/web/make_samples.mjs';
import {
  canvasPicture,
  difference,
  launchBrowser,
  openTestPage,
  runInPage,
  runNative,
  servePage,
} from '../tests/web/page_harness.mjs';

const [pageFolder, nativeBinary] = process.argv.slice(2);
if (!pageFolder || !nativeBinary) {
  console.error('usage: node page_bench.mjs PAGE_FOLDER NATIVE_VORMEL');
  process.exit(2);
}
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const report = (name, value, goal, met) => console.log(`${met ? 'met   ' : 'MISSED'} ${name}: ${value} (goal ${goal})`);
let broken = false;

// The wasm and the scripts the page loads.
const bytes = ['vormel.wasm', 'vormel.js', 'page.js'].reduce((sum, name) => sum + statSync(join(pageFolder, name)).size, 0);
report('size of the page\'s wasm and script', `${(bytes / 1e6).toFixed(2)} MB`, '4 MB', bytes <= 4e6);

// A 1024 x 768 picture loaded through the dialog, placed, and 100 connected lines.
const picture = gif(
  1024,
  768,
  (i) => [i, (i * 7) & 0xff, 255 - i],
  (x, y) => ((x >> 2) ^ (y >> 2)) & 0xff,
);
let work =
  'click right 320 240\nidle 30\nclick left 380 311\nidle 30\nclick left 319 167\nidle 10\n' +
  'key *.GIF\nkey <Enter>\nidle 30\nclick left 298 211\nidle 10\nclick left 298 211\nidle 30\n' +
  'click left 0 0\nidle 30\n' +
  'click right 320 240\nidle 30\nclick left 380 251\nidle 30\nclick left 485 240\nidle 30\n';
for (let i = 0; i < 100; i++) work += `click left ${20 + ((i * 37) % 600)} ${20 + ((i * 53) % 440)}\nidle 10\n`;
work += 'click right\nidle 30\n';
const files = { 'BIG.GIF': picture };

const { server, url } = await servePage(pageFolder);
const browser = await launchBrowser();
try {
  // First frame after navigation, on a page of its own each time.
  const firstFrames = [];
  for (let i = 0; i < 3; i++) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.goto(url);
    await page.waitForFunction(() => window.vormelFirstFrame !== undefined, { timeout: 20000 });
    firstFrames.push(await page.evaluate(() => window.vormelFirstFrame));
    await context.close();
  }
  const firstFrame = median(firstFrames);
  report('first frame after navigation', `${firstFrame.toFixed(0)} ms, ${(firstFrame / 1000).toFixed(2)} of the goal`, '1 s', firstFrame <= 1000);

  // The same work natively and in the page.
  const page = await openTestPage(browser, url);
  const nativeTimes = [];
  const pageTimes = [];
  let last = null;
  for (let i = 0; i < 3; i++) {
    const native = await runNative(nativeBinary, ['--display=vesa'], work, files);
    nativeTimes.push(native.seconds);
    const status = await runInPage(page, ['--display=vesa'], work, files);
    pageTimes.push((await page.evaluate(() => window.vormelTest.lastRunTime())) / 1000);
    if (status !== native.status || !native.picture) broken = true;
    last = native.picture;
  }
  const problem = last ? difference(last, await canvasPicture(page)) : 'no native screen';
  if (problem) {
    broken = true;
    console.log(`the page showed another screen than the native host: ${problem}`);
  }
  const ratio = median(pageTimes) / median(nativeTimes);
  report(
    'load a 1024 x 768 GIF and draw 100 lines, page / native script host',
    `${ratio.toFixed(2)}x (medians of 3 runs from start to exit)`,
    '3x',
    ratio <= 3,
  );

  // A program waiting for input: animation frames asked for, and main-thread time.
  await page.evaluate(() => {
    window.animationFramesAsked = 0;
    const ask = window.requestAnimationFrame.bind(window);
    window.requestAnimationFrame = (callback) => {
      window.animationFramesAsked++;
      return ask(callback);
    };
    window.waiting = window.vormelTest.run(['--display=tiga'], '', {});
  });
  await page.waitForFunction(() => window.vormelTest.quietFor() > 1000, { timeout: 20000 });
  const session = await page.target().createCDPSession();
  await session.send('Performance.enable');
  const taskTime = async () =>
    (await session.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
  const framesBefore = await page.evaluate(() => window.animationFramesAsked);
  const busyBefore = await taskTime();
  const waited = 3;
  await new Promise((done) => setTimeout(done, waited * 1000));
  const busy = (await taskTime()) - busyBefore;
  const frames = (await page.evaluate(() => window.animationFramesAsked)) - framesBefore;
  report('animation frames asked for while the program waits, over 3 s', `${frames}`, '0', frames === 0);
  report('main thread busy while the program waits', `${((busy / waited) * 100).toFixed(2)} % of the time`, 'idle, under 1 %', busy / waited < 0.01);
  await page.evaluate(() => {
    window.vormelTest.stop();
    return window.waiting;
  });
} finally {
  await browser.close();
  server.close();
}
if (broken) {
  console.log('a measurement could not be made');
  process.exit(1);
}
