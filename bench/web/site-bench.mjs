// The browser build's benchmark: the site (make web) in headless Chromium at a phone's size,
// beside a bare SDL2 page built by the same toolchain that draws one picture and one text
// (build-web/bare). Prints, for each, the time from navigation to the first drawn frame (cold:
// a fresh profile; warm: a reload once the visit has settled), the bytes the first visit
// transfers (raw, and as gzip would send them), and for the game the wasm memory after a round and what the frames of a few rounds
// cost (each round on a fresh profile): the game's own time for each frame's work, and the
// longest animation-frame tasks of the page with their CPU time, from Chrome's trace (on a busy
// machine the wall time of a frame is partly other programs'). The game's and the bare page's
// visits take turns.
//   node bench/web/site-bench.mjs [RUNS] [ROUNDS]
import {readFileSync, statSync} from 'node:fs';
import {loadavg} from 'node:os';
import path from 'node:path';
import {gzipSync} from 'node:zlib';

import {launch, openGame, quiet, root, serveSite, tempProfile} from '../../tests/web/WebGame.mjs';

const runs = Number(process.argv[2] || 5);
const rounds = Number(process.argv[3] || 3);
const viewport = {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true};
const median = xs => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

// A player comes back some time after a visit, not while its start is still finishing (the
// game's sound, its data folder's saves, its service worker caching the site): both pages get
// the same quiet time, and a page that registered a service worker waits until it is active.
async function settle(page) {
  await page.evaluate(async () => {
    await new Promise(resolve => setTimeout(resolve, 2000));
    const registration = await navigator.serviceWorker?.getRegistration();
    if (registration) await navigator.serviceWorker.ready;
  });
}

// One cold visit and, once it has settled, a reload, on a fresh profile: first-frame times and
// the bytes fetched.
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
    await settle(page);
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

// The sites' visits take turns, so a machine shared with other work loads both alike.
async function measure(sites) {
  const servers = [];
  try {
    for (const site of sites) servers.push(await serveSite(site.dir));
    const visits = sites.map(() => []);
    for (let i = 0; i < runs; ++i)
      for (let s = 0; s < sites.length; ++s)
        visits[s].push(await visit(servers[s].url, sites[s].query));
    return sites.map((site, s) => {
      const files = [...new Set(visits[s].flatMap(v => v.files))];
      return {name: site.name, cold: median(visits[s].map(v => v.cold)),
              warm: median(visits[s].map(v => v.warm)), bytes: bytes(site.dir, files), files,
              visits: visits[s]};
    });
  } finally {
    for (const server of servers) await server.stop();
  }
}

// The page's animation-frame tasks in a trace: [wall, CPU] milliseconds, longest first.
function frameTasks(trace) {
  const events = JSON.parse(trace.toString()).traceEvents;
  return events.filter(e => e.name === 'FireAnimationFrame' && e.ph === 'X')
      .map(e => [e.dur / 1000, (e.tdur ?? e.dur) / 1000])
      .sort((a, b) => b[0] - a[0]);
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
    await game.page.tracing.start({categories: ['devtools.timeline']});
    await game.touch('BasePanel/ChipBoard/ChipBoard Panel/Chip#3');
    await game.send('shoe 109 107 310 209');
    await game.touch('BasePanel/DealBoard');
    await game.waitFor(s => s.hands.length > 0 && !s.isDealing);
    await game.touch('BasePanel/ButtonBoard/Stand Button');
    await game.waitFor(s => s.hands[0].result !== 'NONE' && !s.isDealing);
    await game.send('wait 3');
    const tasks = frameTasks(await game.page.tracing.stop());
    const played = await game.page.evaluate(() => ({memory: globalThis.cardorin.memoryBytes(),
                                                    frames: globalThis.cardorin.frameTimes()}));
    return {...played, tasks, mostCpu: Math.max(0, ...tasks.map(t => t[1]))};
  } finally {
    await browser.close();
    profile.remove();
    await server.stop();
  }
}

const mb = n => (n / 1048576).toFixed(2) + ' MB';
const [game, bare] = await measure([
  {name: 'game', dir: path.join(root, 'build-web/site'), query: quiet},
  {name: 'bare SDL2 page', dir: path.join(root, 'build-web/bare'), query: ''},
]);
// The ratio of each visit to the bare page's visit beside it.
const paired = key => median(game.visits.map((v, i) => v[key] / bare.visits[i][key]));
console.log(`first drawn frame after navigation (median of ${runs}, 390x844 at DPR 3):`);
for (const m of [game, bare])
  console.log(`  ${m.name.padEnd(15)} cold ${m.cold.toFixed(0).padStart(5)} ms   warm ${
      m.warm.toFixed(0).padStart(5)} ms`);
console.log(`  ratio           cold ${(game.cold / bare.cold).toFixed(2)}x   warm ${
    (game.warm / bare.warm).toFixed(2)}x   (target: at most 1.5x)`);
console.log(`  visit by visit  cold ${paired('cold').toFixed(2)}x   warm ${
    paired('warm').toFixed(2)}x   (median of each visit's ratio to the bare page's beside it)`);
console.log('bytes of the first visit:');
for (const m of [game, bare])
  console.log(`  ${m.name.padEnd(15)} raw ${mb(m.bytes.raw).padStart(9)}   gzip ${
      mb(m.bytes.gzip).padStart(9)}   (${m.files.length} files)`);
console.log('  target: at most 3.50 MB gzip in all');
const played = [];
for (let i = 0; i < rounds; ++i) played.push(await round());
// No rounds asked for (`site-bench.mjs RUNS 0`): the first frames and bytes alone.
if (!played.length) process.exit(0);
const ms = n => n.toFixed(2) + ' ms';
console.log(`after a round: wasm memory ${mb(played[0].memory)}`);
console.log(`the frames of ${rounds} rounds (target: none over 16.7 ms; load average ${
    loadavg().map(l => l.toFixed(1)).join(' ')}):`);
played.forEach((p, i) => {
  const longest = p.tasks.slice(0, 3).map(t => `${t[0].toFixed(1)} (${t[1].toFixed(1)})`);
  console.log(`  round ${i + 1}: ${p.frames.count} frames, the game's work: worst ${
      ms(p.frames.worst)}, 99th percentile ${ms(p.frames.p99)}, median ${ms(p.frames.median)}`);
  console.log(`    longest animation-frame tasks, wall (CPU): ${longest.join(', ')} ms; most CPU ${
      ms(p.mostCpu)}`);
});
console.log(`  median of the rounds: worst ${ms(median(played.map(p => p.frames.worst)))}, 99th ` +
            `percentile ${ms(median(played.map(p => p.frames.p99)))}, longest task ${
                ms(median(played.map(p => p.tasks.length ? p.tasks[0][0] : 0)))} (most CPU ${
                ms(median(played.map(p => p.mostCpu)))})`);
