// The browser build end to end: the built site served on loopback, the game in headless
// Chromium at a phone's size, touched where a finger would touch it.
import assert from 'node:assert/strict';
import {after, before, test} from 'node:test';

import {launch, openGame, phone, quiet, serveSite, tempProfile} from './WebGame.mjs';

const kDeal = 'BasePanel/DealBoard';
const kChip10 = 'BasePanel/ChipBoard/ChipBoard Panel/Chip#2';
// Dealer ten up and seven down; the player's ace and king make a blackjack.
const kBlackjackShoe = 'shoe 110 107 201 213';

let server;
before(async () => { server = await serveSite(); });
after(async () => { await server.stop(); });

// A fresh browser profile for one test.
async function withBrowser(body) {
  const profile = tempProfile();
  const browser = await launch(profile.dir);
  try {
    await body(browser, profile.dir);
  } finally {
    await browser.close();
    profile.remove();
  }
}

// The cloth is green or blue (the table's colour changes); never black, never the button's red.
const isFelt = ([r, g, b]) => Math.max(g, b) > r + 15 && Math.max(g, b) > 50;
const isRed = ([r, g, b]) => r > 120 && r > g + 60 && r > b + 60;

test('the first frame shows the felt and the deal button at their places', () =>
  withBrowser(async browser => {
    // The first visit asks for the notification permission over the table; the next does not.
    let game = await openGame(browser, server.url, quiet);
    await game.waitFor(() => true);
    await game.send('wait 1.5');
    assert.deepEqual((await game.send('find NotificationPermission')).paths, []);
    await game.page.close();
    game = await openGame(browser, server.url, quiet);
    const deal = await game.node(kDeal);
    const width = 390, height = 844;
    // The deal button sits right of the centre, below it, inside the viewport.
    assert.ok(deal.screen[0] > width / 2 && deal.screen[0] < width, String(deal.screen));
    assert.ok(deal.screen[1] > height / 2 && deal.screen[1] < height, String(deal.screen));
    // Below the button's label, on its red face.
    const [x, y] = [deal.screen[0], deal.screen[1] + 20];
    const pixels = await game.pixels([[width / 2, height * 0.12], [x, y], [width - x, y]]);
    assert.ok(isFelt(pixels[0]), 'felt ' + pixels[0]);
    assert.ok(isRed(pixels[1]), 'deal button ' + pixels[1]);
    assert.ok(!isRed(pixels[2]), 'left of the centre ' + pixels[2]);
    assert.deepEqual(game.errors, []);
  }));

// Stakes a ten by touch and deals a rigged blackjack by touch; answers the settled state and
// what the balance should be.
async function touchARound(game) {
  const before = await game.send('state');
  await game.touch(kChip10);
  const staked = await game.send('state');
  assert.equal(staked.bet, before.bet + 1000);
  assert.equal(staked.cash, before.cash - 1000);
  assert.deepEqual(await game.send(kBlackjackShoe), {ok: true});
  await game.touch(kDeal);
  const settled = await game.waitFor(s => s.hands.length === 1 && s.hands[0].result !== 'NONE' &&
                                          !s.isDealing);
  return {settled, expected: staked.cash + staked.bet * 5 / 2, bet: staked.bet};
}

test('a chip and the deal button touched deal a round that settles and pays 3 to 2', () =>
  withBrowser(async browser => {
    const game = await openGame(browser, server.url, quiet + '&seed=3');
    const {settled, expected, bet} = await touchARound(game);
    assert.equal(settled.hands[0].result, 'BLACKJACK');
    assert.deepEqual(settled.hands[0].ranks, [1, 13]);
    assert.deepEqual(settled.dealer, [110, 107]);
    assert.equal(settled.hands[0].bet, bet);
    assert.equal(settled.cash, expected);
    assert.deepEqual(game.errors, []);
  }));

test('a reload keeps the balance and the stats, even with the browser killed a second after the round', () =>
  withBrowser(async (browser, profile) => {
    let game = await openGame(browser, server.url, quiet);
    const {expected} = await touchARound(game);
    const played = await game.send('pref PlayCount');
    const blackjacks = await game.send('pref BlackjackCount');
    assert.equal(played.value, '1');
    await game.page.reload({waitUntil: 'load'});
    await game.page.evaluate(() => globalThis.cardorin.ready);
    assert.equal((await game.send('state')).cash, expected);
    // A second round, then no page hide, no unload: the browser dies a second later.
    const second = await touchARound(game);
    await new Promise(resolve => setTimeout(resolve, 1000));
    browser.process().kill('SIGKILL');
    await new Promise(resolve => browser.process().once('exit', resolve));
    const again = await launch(profile);
    try {
      game = await openGame(again, server.url, quiet);
      assert.equal((await game.send('state')).cash, second.expected);
      assert.deepEqual(await game.send('pref PlayCount'), {key: 'PlayCount', value: '2'});
      assert.notDeepEqual(await game.send('pref BlackjackCount'), blackjacks);
    } finally {
      await again.close();
    }
  }));

test('with the network cut after the first visit the game loads from the service worker', () =>
  withBrowser(async browser => {
    const site = await serveSite();
    let game = await openGame(browser, site.url, quiet);
    // The offline copy is complete once the worker is active.
    await game.page.evaluate(() => navigator.serviceWorker.ready);
    const build = await game.page.evaluate(() => globalThis.cardorin.build);
    await site.stop();
    await game.page.setOfflineMode(true);
    await game.page.reload({waitUntil: 'load'});
    await game.page.evaluate(() => globalThis.cardorin.ready);
    assert.equal(await game.page.evaluate(() => globalThis.cardorin.build), build);
    assert.equal((await game.send('state')).stage, 'READY');
    assert.ok(await game.page.evaluate(() => !!navigator.serviceWorker.controller));
  }));

// Makes the page look hidden or shown to the game, as a phone does when the player leaves.
function setHidden(page, hidden) {
  return page.evaluate(hidden => {
    Object.defineProperty(document, 'hidden', {configurable: true, get: () => hidden});
    Object.defineProperty(document, 'visibilityState', {configurable: true,
                                                         get: () => hidden ? 'hidden' : 'visible'});
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

const status = page => page.evaluate(() => ({frames: globalThis.cardorin.frames,
                                             music: globalThis.cardorin.music,
                                             voices: globalThis.cardorin.voices}));
const sleep = ms => new Promise(resolve => setTimeout(resolve, ms));

test('a hidden page pauses the music and the frame loop, and schedules the notifications', () =>
  withBrowser(async browser => {
    const game = await openGame(browser, server.url, quiet);
    await game.send('wait 1');
    const playing = await status(game.page);
    assert.deepEqual(playing.music, {playing: true, paused: false});
    assert.equal(playing.voices.paused, 0);
    await setHidden(game.page, true);
    const left = Date.now();
    const hidden = await status(game.page);
    await sleep(500);
    const later = await status(game.page);
    assert.equal(later.frames, hidden.frames, 'no frames while hidden');
    assert.deepEqual(later.music, {playing: true, paused: true});
    assert.equal(later.voices.paused, later.voices.playing);
    // Leaving schedules the reminder for a day after the moment of leaving.
    const notes = (await game.send('notifications')).notifications;
    const reminder = notes.find(n => n.id === 24);
    assert.ok(reminder, JSON.stringify(notes));
    const ahead = Date.parse(reminder.fire_utc) - left;
    assert.ok(Math.abs(ahead - 24 * 3600e3) < 5000, reminder.fire_utc);

    await setHidden(game.page, false);
    await sleep(300);
    const back = await status(game.page);
    assert.ok(back.frames > later.frames);
    assert.deepEqual(back.music, {playing: true, paused: false});
    assert.equal(back.voices.paused, 0);
  }));

test('prices are in the culture of lang: 1,99 € with de_DE', () =>
  withBrowser(async browser => {
    const game = await openGame(browser, server.url, quiet + '&lang=de_DE');
    // The store answers its catalogue a second after the game asks.
    await game.send('wait 2');
    await game.touch('BasePanel/Cash');
    const price = await game.node('BasePanel/Shop/Popup/Item0/Price');
    assert.equal(price.text.text, '1,99\u00a0\u20ac');
    const cash = await game.node('BasePanel/Cash/Cash');
    assert.match(cash.text.text, /^\$[\d.]+,\d\d$/);
  }));

// The viewport changed to `size`; resolves once the canvas has its pixels and the banner made
// for the new width has loaded.
async function resizeTo(game, size) {
  const viewport = {...phone, ...size};
  await game.page.setViewport(viewport);
  const want = [viewport.width, viewport.height].map(v => Math.floor(v * viewport.deviceScaleFactor));
  for (let i = 0; i < 100; ++i) {
    const canvas = await game.page.evaluate(() => [document.getElementById('canvas').width,
                                                   document.getElementById('canvas').height]);
    if (canvas[0] === want[0] && canvas[1] === want[1]) break;
    await sleep(50);
  }
  await game.send('wait 2');
  return viewport;
}

// Where the table's furniture stands: layout units and page pixels.
const kFurniture = [kDeal, kChip10, 'BasePanel/Cash', 'BasePanel/SafeBox/Options',
                    'BasePanel/ButtonBoard/Stand Button', 'BasePanel/TableBottom'];
async function furniture(game) {
  const out = {};
  for (const path of kFurniture) {
    const n = await game.node(path);
    out[path] = {position: n.position.slice(0, 2).map(v => Math.round(v * 10) / 10),
                 screen: n.screen.map(Math.round)};
  }
  return out;
}

test('a resized or turned viewport lays the game out again, a landscape one letterboxed', () =>
  withBrowser(async browser => {
    const game = await openGame(browser, server.url, quiet);
    await game.send('wait 1');
    const portrait = await furniture(game);

    // Turned: the game keeps to a portrait band of the design's shape in the middle.
    const turned = await resizeTo(game, {width: 844, height: 390});
    const canvas = await game.page.evaluate(() => [document.getElementById('canvas').width,
                                                   document.getElementById('canvas').height]);
    assert.deepEqual(canvas, [1688, 780]);
    const band = turned.height * 640 / 1136, left = (turned.width - band) / 2;
    const deal = await game.node(kDeal);
    assert.ok(deal.screen[0] > turned.width / 2 && deal.screen[0] < left + band,
              String(deal.screen));
    // Beside the band, black, even where the parked action buttons wait.
    const parked = (await game.node('BasePanel/ButtonBoard/Split Button')).screen;
    assert.ok(parked[0] < left, String(parked));
    const pixels = await game.pixels([[left / 2, turned.height / 2], parked,
                                      [turned.width / 2, turned.height * 0.12],
                                      [deal.screen[0], deal.screen[1] + 8],
                                      [turned.width - left / 2, turned.height / 2]]);
    assert.deepEqual(pixels[0].slice(0, 3), [0, 0, 0], 'left of the band ' + pixels[0]);
    assert.deepEqual(pixels[1].slice(0, 3), [0, 0, 0], 'parked button ' + pixels[1]);
    assert.ok(isFelt(pixels[2]), 'felt ' + pixels[2]);
    assert.ok(isRed(pixels[3]), 'deal button ' + pixels[3]);
    assert.deepEqual(pixels[4].slice(0, 3), [0, 0, 0], 'right of the band ' + pixels[4]);
    // A finger still lands where the picture shows the chip.
    const before = await game.send('state');
    await game.touch(kChip10);
    assert.equal((await game.send('state')).bet, before.bet + 1000);

    // Turned back, the table stands where it stood.
    await resizeTo(game, {width: phone.width, height: phone.height});
    assert.deepEqual(await furniture(game), portrait);

    // Another phone's viewport: laid out as a game started on it.
    const small = {width: 360, height: 640};
    await resizeTo(game, small);
    const resized = await furniture(game);
    assert.notDeepEqual(resized, portrait);
    const fresh = await openGame(browser, server.url, quiet, {...phone, ...small});
    await fresh.send('wait 1');
    assert.deepEqual(resized, await furniture(fresh));
    assert.deepEqual(game.errors, []);
  }));
