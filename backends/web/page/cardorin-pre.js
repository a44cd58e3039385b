// The page's side of the game, run before the runtime starts: the driver's options from the
// query string and the screen's metrics, the data folder in IndexedDB (loaded before the game
// reads anything, flushed after every durable write), fetch for the game's HTTP, and
// globalThis.cardorin for outside checks.
(function () {
  'use strict';
  const BUILD = Module.cardorinBuild || '';
  const DATA = '/data';
  const query = new URLSearchParams(location.search);

  // --- Options -------------------------------------------------------------------------------

  function safeInsets() {
    const probe = document.createElement('div');
    probe.style.cssText = 'position:fixed;visibility:hidden;pointer-events:none;' +
        'padding:env(safe-area-inset-top) env(safe-area-inset-right) ' +
        'env(safe-area-inset-bottom) env(safe-area-inset-left)';
    document.body.appendChild(probe);
    const style = getComputedStyle(probe);
    const insets = {
      top: parseFloat(style.paddingTop) || 0, right: parseFloat(style.paddingRight) || 0,
      bottom: parseFloat(style.paddingBottom) || 0, left: parseFloat(style.paddingLeft) || 0,
    };
    probe.remove();
    return insets;
  }

  // The system language as the game names it ("de_DE").
  function language() {
    return (navigator.language || 'en').replace(/-/g, '_');
  }

  // The viewport in CSS pixels and the screen the game sees: the viewport's pixels at the
  // device's pixel ratio, its safe area (from the lower-left corner) and its density. The game
  // fits a portrait band into a landscape one itself.
  function screenMetrics() {
    const ratio = window.devicePixelRatio || 1;
    const cssWidth = Math.max(1, window.innerWidth), cssHeight = Math.max(1, window.innerHeight);
    const inset = safeInsets();
    const safe = [inset.left, inset.bottom, cssWidth - inset.left - inset.right,
                  cssHeight - inset.top - inset.bottom].map(v => Math.round(v * ratio));
    return {cssWidth, cssHeight, width: Math.round(cssWidth * ratio),
            height: Math.round(cssHeight * ratio), safe, dpi: Math.round(160 * ratio)};
  }

  let startScreen = null;

  function options() {
    const screen = startScreen = screenMetrics();
    const args = ['--data-dir', DATA, '--cache-dir', '/cache', '--resources', '/res',
                  '--screen', screen.width + 'x' + screen.height,
                  '--safe-area', screen.safe.join(','), '--dpi', String(screen.dpi),
                  '--window-scale', String(screen.cssWidth / screen.width),
                  '--lang', query.get('lang') || language(),
                  '--platform', /iPhone|iPad|iPod/.test(navigator.userAgent) ? 'ios' : 'android'];
    for (const key of ['seed', 'clock', 'promo-url', 'tz']) {
      if (query.has(key)) args.push('--' + key, query.get(key));
    }
    // (No destructuring in this file: emscripten's JavaScript optimizer mangles it.)
    query.forEach((value, key) => {
      if (key.startsWith('sandbox.')) args.push('--sandbox', key.slice(8) + '=' + value);
    });
    return args;
  }

  // --- The page object -----------------------------------------------------------------------

  const pending = new Map();
  const waitingToSend = [];
  let nextId = 0, started = false, resolveReady, rejectReady;
  const cardorin = globalThis.cardorin = {
    // Resolves once the first frame is drawn.
    ready: new Promise((resolve, reject) => { resolveReady = resolve; rejectReady = reject; }),
    // performance.now() when the first frame was drawn.
    firstFrameMs: null,
    // Frames the game has run; the music stream, and the mixer's voices that sound and that are
    // paused (all of them while the page is hidden).
    frames: 0,
    music: {playing: false, paused: false},
    voices: {playing: 0, paused: 0},
    build: BUILD,
    // A driver command line; a Promise of its answer.
    send(line) {
      return new Promise(resolve => {
        const id = ++nextId;
        pending.set(id, resolve);
        if (started) sendNow(id, String(line)); else waitingToSend.push([id, String(line)]);
      });
    },
    // Resolves once every write made so far is in IndexedDB.
    saved() { return storage.saved(); },
    // The wasm memory in bytes.
    memoryBytes() { return HEAP8.length; },
    // What the game's frames cost since the last reset (milliseconds of the frame's own work:
    // input, the scene's frame, drawing): {count, worst, p99, median}.
    frameTimes() {
      const sorted = frameCosts.slice().sort((a, b) => a - b);
      const at = q => sorted.length ? sorted[Math.min(sorted.length - 1,
                                                      Math.floor(q * sorted.length))] : 0;
      return {count: sorted.length, worst: at(1), p99: at(0.99), median: at(0.5)};
    },
    resetFrameTimes() { frameCosts.length = 0; },
  };
  const frameCosts = [];

  function sendNow(id, line) {
    Module.ccall('cardorin_send', null, ['number', 'string'], [id, line]);
  }

  Module.cardorinAnswer = (id, text) => {
    const resolve = pending.get(id);
    pending.delete(id);
    if (resolve) resolve(JSON.parse(text));
  };
  Module.cardorinFirstFrame = () => {
    cardorin.firstFrameMs = performance.now();
    document.documentElement.classList.add('playing');
    resolveReady(cardorin.firstFrameMs);
  };
  Module.cardorinStatus = (frames, music, voices, frameMs) => {
    if (frames !== cardorin.frames && frameCosts.length < 100000) frameCosts.push(frameMs);
    cardorin.frames = frames;
    cardorin.music = music;
    cardorin.voices = voices;
  };
  // A string for C++, which frees it.
  Module.cardorinString = text => {
    const size = lengthBytesUTF8(text) + 1;
    const pointer = _malloc(size);
    stringToUTF8(text, pointer, size);
    return pointer;
  };

  // --- The data folder -----------------------------------------------------------------------

  // Writes to IndexedDB one after the other; a write asked for while one runs is coalesced
  // into a single one after it.
  const storage = (() => {
    let running = false, again = false, scheduled = false, waiters = [];
    function flush() {
      if (running) { again = true; return; }
      running = true;
      FS.syncfs(false, error => {
        running = false;
        if (error) console.warn('cardorin: saving the data folder failed', error);
        if (again) { again = false; flush(); return; }
        const done = waiters;
        waiters = [];
        for (const resolve of done) resolve();
      });
    }
    return {
      // After the game's current work, so a write's rename and folder flush go in with it.
      schedule() {
        if (scheduled) return;
        scheduled = true;
        setTimeout(() => { scheduled = false; flush(); }, 0);
      },
      flush,
      saved() {
        if (!running && !scheduled) return Promise.resolve();
        return new Promise(resolve => waiters.push(resolve));
      },
    };
  })();

  // Whatever the game writes into the data folder (a file it syncs, a folder synced after a
  // rename, a database's log that commits without a sync) is saved to IndexedDB after the
  // page's current task, so the write and its rename go in together.
  function watchDurableWrites() {
    const inData = stream => {
      const path = stream.path || '';
      return path === DATA || path.startsWith(DATA + '/');
    };
    for (const kind of ['file', 'dir']) {
      const ops = MEMFS.ops_table[kind].stream;
      const own = ops.fsync;
      ops.fsync = stream => {
        if (inData(stream)) storage.schedule();
        return own ? own(stream) : 0;
      };
    }
    const file = MEMFS.ops_table.file.stream;
    const write = file.write;
    file.write = function (stream) {
      if (inData(stream)) storage.schedule();
      return write.apply(this, arguments);
    };
  }

  // The data folder's database, as IDBFS makes it, opens while the runtime downloads and
  // compiles (a busy page would hold its answers back); null when the browser refuses, and IDBFS
  // then tries itself.
  const dataDatabase = new Promise(resolve => {
    let request;
    try {
      request = indexedDB.open(DATA, 21);
    } catch (e) {
      return resolve(null);
    }
    request.onupgradeneeded = e => {
      const db = request.result;
      const files = db.objectStoreNames.contains('FILE_DATA')
                        ? e.target.transaction.objectStore('FILE_DATA')
                        : db.createObjectStore('FILE_DATA');
      if (!files.indexNames.contains('timestamp')) {
        files.createIndex('timestamp', 'timestamp', {unique: false});
      }
    };
    request.onsuccess = () => resolve(request.result);
    request.onerror = e => {
      e.preventDefault();
      resolve(null);
    };
  });

  // The browser reads its locale and time zone data at the first use of Intl, which would
  // otherwise fall into the game's start: it is read while the runtime downloads and compiles,
  // with the formats the start asks for (see cardorin-library.js).
  function readIntlData() {
    try {
      const tag = (query.get('lang') || language()).replace(/_/g, '-');
      Intl.NumberFormat.supportedLocalesOf([tag], {localeMatcher: 'lookup'});
      new Intl.NumberFormat(tag, {}).formatToParts(1234567.5);
      new Intl.Locale(tag).maximize();
      const zone = new Intl.DateTimeFormat('en-US', {}).resolvedOptions().timeZone;
      new Intl.DateTimeFormat('en-US', {
        timeZone: query.get('tz') || zone, hourCycle: 'h23', year: 'numeric', month: 'numeric',
        day: 'numeric', hour: 'numeric', minute: 'numeric', second: 'numeric'}).formatToParts(0);
    } catch (e) {
      // A tag or zone Intl refuses: the game's start says so itself.
    }
  }
  setTimeout(readIntlData, 0);

  Module.preRun = Module.preRun || [];
  Module.arguments = options();
  Module.preRun.push(() => {
    FS.mkdir(DATA);
    FS.mount(IDBFS, {}, DATA);
    addRunDependency('cardorin-data');
    dataDatabase.then(db => {
      // IDBFS keeps its connections by mount point; one of another schema it opens itself.
      if (db && db.version === IDBFS.DB_VERSION) IDBFS.dbs[DATA] = db;
      else if (db) db.close();
      FS.syncfs(true, error => {
        if (error) console.warn('cardorin: loading the data folder failed', error);
        watchDurableWrites();
        removeRunDependency('cardorin-data');
      });
    });
  });
  Module.postRun = Module.postRun || [];
  Module.postRun.push(() => {
    started = true;
    for (const waiting of waitingToSend.splice(0)) sendNow(waiting[0], waiting[1]);
    // A viewport that changed while the runtime loaded.
    if (JSON.stringify(screenMetrics()) !== JSON.stringify(startScreen)) resized();
  });
  Module.onExit = code => {
    if (!code) return;
    document.getElementById('status').textContent = 'The game could not start (' + code + ').';
    rejectReady(new Error('the game stopped with status ' + code));
  };

  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') storage.flush();
  });
  window.addEventListener('pagehide', () => storage.flush());

  // A resized or turned viewport (the browser's bars, a turned phone, a resized window) or a
  // new pixel ratio (a zoom, another monitor): the game measures its screen again once the
  // changes settle.
  let resizeTimer = 0;
  function resized() {
    clearTimeout(resizeTimer);
    resizeTimer = setTimeout(() => {
      if (!started) return;
      const m = screenMetrics();
      Module.ccall('cardorin_resized', null, Array(9).fill('number'),
                   [m.cssWidth, m.cssHeight, m.width, m.height].concat(m.safe, [m.dpi]));
    }, 100);
  }
  window.addEventListener('resize', resized);
  function watchPixelRatio() {
    matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)')
        .addEventListener('change', () => { resized(); watchPixelRatio(); }, {once: true});
  }
  watchPixelRatio();

  // --- HTTP ----------------------------------------------------------------------------------

  const fetches = new Map();

  Module.cardorinFetch = (id, url, maxBytes, timeoutMs) => {
    const controller = new AbortController();
    const job = {controller, timedOut: false, dropped: false};
    fetches.set(id, job);
    const timer = setTimeout(() => { job.timedOut = true; controller.abort(); }, timeoutMs);
    (async () => {
      let status = 0, body = new Uint8Array(0), error = '';
      try {
        const response = await fetch(url, {signal: controller.signal, credentials: 'omit',
                                           cache: 'no-store', redirect: 'follow'});
        status = response.status;
        if (!/^https?:/i.test(response.url || url)) throw new Error('redirected off http(s)');
        if (+response.headers.get('content-length') > maxBytes) {
          throw new Error('the answer is over ' + maxBytes + ' bytes');
        }
        const chunks = [];
        let total = 0;
        const reader = response.body.getReader();
        for (;;) {
          const chunk = await reader.read();
          if (chunk.done) break;
          const value = chunk.value;
          total += value.length;
          if (total > maxBytes) {
            controller.abort();
            throw new Error('the answer is over ' + maxBytes + ' bytes');
          }
          chunks.push(value);
        }
        body = new Uint8Array(total);
        let at = 0;
        for (const chunk of chunks) { body.set(chunk, at); at += chunk.length; }
      } catch (e) {
        error = job.timedOut ? 'timed out after ' + timeoutMs + ' ms' : String(e.message || e);
      }
      clearTimeout(timer);
      fetches.delete(id);
      if (job.dropped) return;
      const pointer = _malloc(Math.max(1, body.length));
      HEAPU8.set(body, pointer);
      const message = Module.cardorinString(error);
      Module.ccall('cardorin_fetch_finished', null,
                   ['number', 'number', 'number', 'number', 'number'],
                   [id, status, pointer, body.length, message]);
      _free(pointer);
      _free(message);
    })();
  };

  Module.cardorinFetchAbort = id => {
    const job = fetches.get(id);
    if (!job) return;
    job.dropped = true;
    job.controller.abort();
    fetches.delete(id);
  };

  // --- The runtime's files -------------------------------------------------------------------

  Module.canvas = document.getElementById('canvas');
  Module.print = text => console.log(text);
  Module.printErr = text => console.warn(text);
})();
