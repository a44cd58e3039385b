// The browser build's benchmark: the site (make web) in headless Chromium at a phone's size,
// beside a bare SDL2 page built by the same toolchain that draws one picture and one text
// (build-web/bare). Prints, for each, the time from navigation to the first drawn frame (cold:
// a fresh profile; warm: a reload), the bytes the first visit transfers (raw, and as gzip would
// send them), and for the game the wasm memory after a round and its worst frames.
//   node bench/web/site-bench.mjs [RUNS]
import {readFileSync, statSync} from 'node:fs';
import path from 'node:path';
import {gzipSync} from 'node:zlib';

import {launch, openGame, quiet, root, serveSite, tempProfile} from '../../tests/web/WebGame.mjs';

const runs = Number(process.argv[2] || 5);
const viewport = {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true};
const median = xs => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

// One cold visit and one reload on a fresh profile: first-frame times and the bytes fetched.
async function visit(url, query) {
  const profile = tempProfile();
  const browser = await launch(profile.dir);
  try {
    const page = await browser.newPage();
    await page.setViewport(viewport);
    const files = new Map();
    page.on('response', response => {
      const u = new URL(response.url());
      if (u.origin === new URL(url).origin) files.set(u.pathname, true);
    });
    await page.goto(url + (query ? '?' + query : ''), {waitUntil: 'load'});
    const cold = await page.evaluate(() => globalThis.cardorin.ready);
    await page.reload({waitUntil: 'load'});
    const warm = await page.evaluate(() => globalThis.cardorin.ready);
    return {cold, warm, files: [...files.keys()]};
  } finally {
    await browser.close();
    profile.remove();
  }
}

function bytes(dir, files) {
  let raw = 0, gzip = 0;
  for (const f of files) {
    const file = path.join(dir, f === '/' ? 'index.html' : f);
    try {
      if (!statSync(file).isFile()) continue;
    } catch {
      continue;
    }
    const data = readFileSync(file);
    raw += data.length;
    gzip += gzipSync(data, {level: 9}).length;
  }
  return {raw, gzip};
}

async function measure(name, dir, query) {
  const server = await serveSite(dir);
  try {
    const visits = [];
    for (let i = 0; i < runs; ++i) visits.push(await visit(server.url, query));
    const files = [...new Set(visits.flatMap(v => v.files))];
    return {name, cold: median(visits.map(v => v.cold)), warm: median(visits.map(v => v.warm)),
            bytes: bytes(dir, files), files};
  } finally {
    await server.stop();
  }
}

// A rigged round played by touch; the wasm memory and the game's frame costs after it.
async function round() {
  const server = await serveSite();
  const profile = tempProfile();
  const browser = await launch(profile.dir);
  try {
    const game = await openGame(browser, server.url, quiet + '&seed=4', viewport);
    await game.send('wait 1');
    await game.page.evaluate(() => globalThis.cardorin.resetFrameTimes());
    await game.touch('BasePanel/ChipBoard/ChipBoard Panel/Chip#3');
    await game.send('shoe 109 107 310 209');
    await game.touch('BasePanel/DealBoard');
    await game.waitFor(s => s.hands.length > 0 && !s.isDealing);
    await game.touch('BasePanel/ButtonBoard/Stand Button');
    await game.waitFor(s => s.hands[0].result !== 'NONE' && !s.isDealing);
    await game.send('wait 3');
    return await game.page.evaluate(() => ({memory: globalThis.cardorin.memoryBytes(),
                                            frames: globalThis.cardorin.frameTimes()}));
  } finally {
    await browser.close();
    profile.remove();
    await server.stop();
  }
}

const mb = n => (n / 1048576).toFixed(2) + ' MB';
const game = await measure('game', path.join(root, 'build-web/site'), quiet);
const bare = await measure('bare SDL2 page', path.join(root, 'build-web/bare'), '');
console.log(`first drawn frame after navigation (median of ${runs}, 390x844 at DPR 3):`);
for (const m of [game, bare])
  console.log(`  ${m.name.padEnd(15)} cold ${m.cold.toFixed(0).padStart(5)} ms   warm ${
      m.warm.toFixed(0).padStart(5)} ms`);
console.log(`  ratio           cold ${(game.cold / bare.cold).toFixed(2)}x   warm ${
    (game.warm / bare.warm).toFixed(2)}x   (target: at most 1.5x)`);
console.log('bytes of the first visit:');
for (const m of [game, bare])
  console.log(`  ${m.name.padEnd(15)} raw ${mb(m.bytes.raw).padStart(9)}   gzip ${
      mb(m.bytes.gzip).padStart(9)}   (${m.files.length} files)`);
console.log('  target: at most 3.50 MB gzip in all');
const played = await round();
console.log(`after a round: wasm memory ${mb(played.memory)}`);
console.log(`  game frames of the round: ${played.frames.count}, worst ${
    played.frames.worst.toFixed(2)} ms, 99th percentile ${played.frames.p99.toFixed(2)} ms, median ${
    played.frames.median.toFixed(2)} ms (target: none over 16.7 ms)`);
