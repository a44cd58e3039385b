// The browser build as a player's phone sees it: the site served on loopback by
// scripts/serve-web.py, Debian's headless Chromium driven by puppeteer-core, and the game's
// driver in the page (globalThis.cardorin).
import {spawn} from 'node:child_process';
import {createRequire} from 'node:module';
import {mkdtempSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

export const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const require = createRequire(path.join(root, 'build-web/node/package.json'));
const puppeteer = require('puppeteer-core');

// A phone-sized viewport (CSS pixels) with touch.
export const phone = {width: 390, height: 844, deviceScaleFactor: 2, isMobile: true,
                      hasTouch: true};
// Taps and sheets that wait for the player would stop a test; these answer by themselves.
export const quiet = 'sandbox.consent=notrequired&sandbox.notifications_permission=granted' +
                     '&sandbox.signin=ok';

// The site on a free loopback port, until stop().
export async function serveSite(site = path.join(root, 'build-web/site')) {
  const server = spawn('python3', [path.join(root, 'scripts/serve-web.py'), '--port', '0', site],
                       {env: {...process.env, SERVE_WEB_QUIET: '1'},
                        stdio: ['ignore', 'pipe', 'inherit']});
  const url = await new Promise((resolve, reject) => {
    let out = '';
    server.stdout.on('data', chunk => {
      out += chunk;
      const m = out.match(/(http:\/\/\S+)/);
      if (m) resolve(m[1]);
    });
    server.on('exit', code => reject(new Error('serve-web.py ended with ' + code)));
  });
  return {url, stop: () => new Promise(resolve => {
    if (server.exitCode !== null) return resolve();
    server.on('exit', resolve);
    server.kill();
  })};
}

// Chromium with its own profile (kept across launches of the same `profile`).
export async function launch(profile) {
  const args = ['--enable-unsafe-swiftshader', '--autoplay-policy=no-user-gesture-required',
                '--no-first-run', '--no-default-browser-check'];
  // Chromium's sandbox refuses to run as root.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({executablePath: '/usr/bin/chromium', headless: true, args,
                           userDataDir: profile});
}

export function tempProfile() {
  const dir = mkdtempSync(path.join(tmpdir(), 'cardorin-web-'));
  return {dir, remove: () => rmSync(dir, {recursive: true, force: true})};
}

// Opens the game and waits for its first frame; errors in the page fail the test.
export async function openGame(browser, url, query = '', viewport = phone) {
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', e => errors.push(e.message));
  await page.setViewport(viewport);
  await page.goto(url + (query ? '?' + query : ''), {waitUntil: 'load'});
  await page.evaluate(() => globalThis.cardorin.ready);
  return new WebGame(page, errors);
}

export class WebGame {
  constructor(page, errors) {
    this.page = page;
    this.errors = errors;
  }

  send(line) {
    return this.page.evaluate(l => globalThis.cardorin.send(l), line);
  }

  async node(nodePath) {
    const n = await this.send('node ' + nodePath);
    if (n.error) throw new Error(n.error);
    return n;
  }

  // A finger on the node's screen position, as a player would touch it.
  async touch(nodePath) {
    const n = await this.node(nodePath);
    await this.page.touchscreen.tap(n.screen[0], n.screen[1]);
    await this.send('frames 2');
  }

  // Runs the game in steps of real time until `done(state)`, at most `seconds`.
  async waitFor(done, seconds = 20) {
    for (let waited = 0; waited < seconds; waited += 0.25) {
      const state = await this.send('state');
      if (done(state)) return state;
      await this.send('wait 0.25');
    }
    throw new Error('the game never reached the awaited state');
  }

  // The page's pixels [r, g, b, a] at CSS pixel points, from a screenshot.
  async pixels(points) {
    const png = await this.page.screenshot({encoding: 'base64'});
    const ratio = await this.page.evaluate(() => window.devicePixelRatio);
    const decoder = await this.page.browser().newPage();
    try {
      return await decoder.evaluate(async (png, points, ratio) => {
        const image = new Image();
        image.src = 'data:image/png;base64,' + png;
        await image.decode();
        const canvas = new OffscreenCanvas(image.width, image.height);
        const context = canvas.getContext('2d');
        context.drawImage(image, 0, 0);
        return points.map(p => Array.from(
            context.getImageData(Math.round(p[0] * ratio), Math.round(p[1] * ratio), 1, 1).data));
      }, png, points, ratio);
    } finally {
      await decoder.close();
    }
  }
}
