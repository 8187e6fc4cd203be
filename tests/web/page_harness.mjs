// What the page's tests and its benchmark share: a static server for the built page,
// headless Chromium driven by puppeteer-core, runs of the native script host, and the
// pictures of both to compare.
import { spawn } from 'node:child_process';
import { createReadStream, mkdirSync, mkdtempSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { extname, join, normalize, resolve } from 'node:path';
import { inflateSync } from 'node:zlib';
import puppeteer from 'puppeteer-core';

const types = {
  '.html': 'text/html',
  '.js': 'text/javascript',
  '.mjs': 'text/javascript',
  '.css': 'text/css',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
};

// Serves `folder` on 127.0.0.1 at a free port; resolves with the server and its address.
export function servePage(folder) {
  const root = resolve(folder);
  const server = createServer((request, response) => {
    const path = normalize(join(root, decodeURIComponent(new URL(request.url, 'http://x').pathname)));
    const file = path.endsWith('/') ? join(path, 'index.html') : path;
    if (!file.startsWith(root)) {
      response.writeHead(403).end();
      return;
    }
    try {
      statSync(file);
    } catch {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'Content-Type': types[extname(file)] || 'application/octet-stream' });
    createReadStream(file).pipe(response);
  });
  return new Promise((done) => {
    server.listen(0, '127.0.0.1', () => done({ server, url: `http://127.0.0.1:${server.address().port}/` }));
  });
}

// Headless Chromium as installed by the system: without the flags that stop it from
// reaching out, a closed network makes it slow to start.
export function launchBrowser() {
  return puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: [
      '--no-sandbox',
      '--disable-gpu',
      '--disable-quic',
      '--no-first-run',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
      '--disable-background-timer-throttling',
      '--disable-renderer-backgrounding',
      '--disable-backgrounding-occluded-windows',
    ],
  });
}

// A page in test mode: C: empty and in memory, runs started by the test.
export async function openTestPage(browser, url, query = '') {
  const page = await browser.newPage();
  await page.setViewport({ width: 1600, height: 1000 });
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  page.on('console', (message) => {
    if (message.type() === 'error' && !message.text().includes('favicon')) errors.push(message.text());
  });
  page.errors = errors;
  await page.goto(`${url}?test${query}`);
  await page.waitForFunction(() => window.vormelTest !== undefined);
  return page;
}

// Runs the script in the page with C: holding `files` ({name: Buffer}); the exit status.
export function runInPage(page, args, script, files = {}) {
  const plain = Object.fromEntries(Object.entries(files).map(([name, bytes]) => [name, [...bytes]]));
  return page.evaluate((a, s, f) => window.vormelTest.run(a, s, f), args, script, plain);
}

// The canvas as RGB rows, the native screenshot's layout.
export async function canvasPicture(page) {
  const { width, height, data } = await page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    const pixels = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let text = '';
    for (let i = 0; i < pixels.length; i += 0x8000) {
      text += String.fromCharCode.apply(null, pixels.subarray(i, i + 0x8000));
    }
    return { width: canvas.width, height: canvas.height, data: btoa(text) };
  });
  const rgba = Buffer.from(data, 'base64');
  const rgb = Buffer.alloc(width * height * 3);
  for (let i = 0, j = 0; i < rgba.length; i += 4, j += 3) {
    rgb[j] = rgba[i];
    rgb[j + 1] = rgba[i + 1];
    rgb[j + 2] = rgba[i + 2];
  }
  return { width, height, rgb };
}

// An 8-bit RGB PNG as the native host writes it, any filter.
export function readPng(path) {
  const bytes = readFileSync(path);
  let offset = 8;
  let width = 0;
  let height = 0;
  const data = [];
  while (offset < bytes.length) {
    const length = bytes.readUInt32BE(offset);
    const type = bytes.toString('latin1', offset + 4, offset + 8);
    const body = bytes.subarray(offset + 8, offset + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[9] !== 2 || body[12] !== 0) throw new Error(`${path}: not 8-bit RGB`);
    } else if (type === 'IDAT') {
      data.push(body);
    }
    offset += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(data));
  const stride = width * 3;
  const rgb = Buffer.alloc(stride * height);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; x++) {
      const a = x >= 3 ? rgb[y * stride + x - 3] : 0;
      const b = y > 0 ? rgb[(y - 1) * stride + x] : 0;
      const c = x >= 3 && y > 0 ? rgb[(y - 1) * stride + x - 3] : 0;
      let predicted = 0;
      if (filter === 1) predicted = a;
      else if (filter === 2) predicted = b;
      else if (filter === 3) predicted = (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c;
        const pa = Math.abs(p - a);
        const pb = Math.abs(p - b);
        const pc = Math.abs(p - c);
        predicted = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      rgb[y * stride + x] = (line[x] + predicted) & 0xff;
    }
  }
  return { width, height, rgb };
}

// Where two pictures differ: nothing when they are the same.
export function difference(expected, actual) {
  if (expected.width !== actual.width || expected.height !== actual.height) {
    return `size ${actual.width}x${actual.height}, expected ${expected.width}x${expected.height}`;
  }
  let count = 0;
  let first = -1;
  for (let i = 0; i < expected.rgb.length; i += 3) {
    if (expected.rgb.compare(actual.rgb, i, i + 3, i, i + 3) !== 0) {
      if (first < 0) first = i / 3;
      count++;
    }
  }
  if (count === 0) return null;
  return `${count} pixels differ, the first at (${first % expected.width}, ${Math.floor(first / expected.width)})`;
}

// Keeps both pictures as PPM files in `folder`, to look at a difference.
export function keepPictures(folder, name, pictures) {
  mkdirSync(folder, { recursive: true });
  for (const [which, picture] of Object.entries(pictures)) {
    if (!picture) continue;
    const header = Buffer.from(`P6\n${picture.width} ${picture.height}\n255\n`);
    writeFileSync(join(folder, `${name}.${which}.ppm`), Buffer.concat([header, picture.rgb]));
  }
}

// Runs the native script host with C: mapped to a fresh folder holding `files`;
// resolves with its status, the screenshot of the end, and the time it took.
export function runNative(binary, args, script, files = {}) {
  const scratch = mkdtempSync(join(tmpdir(), 'vormel-page-'));
  const drive = join(scratch, 'c');
  const scriptPath = join(scratch, 'run.script');
  const screenshot = join(scratch, 'end.png');
  writeFileSync(scriptPath, script);
  mkdirSync(drive);
  for (const [name, bytes] of Object.entries(files)) writeFileSync(join(drive, name), bytes);
  const words = [`--script=${scriptPath}`, `--screenshot=${screenshot}`, `--drive=C:${drive}`, ...args];
  const started = process.hrtime.bigint();
  return new Promise((done, fail) => {
    const child = spawn(resolve(binary), words, { cwd: drive, stdio: ['ignore', 'pipe', 'pipe'] });
    let output = '';
    child.stdout.on('data', (chunk) => (output += chunk));
    child.stderr.on('data', (chunk) => (output += chunk));
    child.on('error', fail);
    child.on('close', (status) => {
      const seconds = Number(process.hrtime.bigint() - started) / 1e9;
      let picture = null;
      try {
        picture = readPng(screenshot);
      } catch {
        picture = null;
      }
      rmSync(scratch, { recursive: true, force: true });
      done({ status, picture, seconds, output });
    });
  });
}
