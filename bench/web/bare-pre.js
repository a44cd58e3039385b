// The bare page's side of globalThis.cardorin: the first frame, as the game's page has it.
(function () {
  let resolveReady;
  globalThis.cardorin = {ready: new Promise(resolve => { resolveReady = resolve; }),
                         firstFrameMs: null};
  Module.cardorinFirstFrame = () => {
    globalThis.cardorin.firstFrameMs = performance.now();
    resolveReady(globalThis.cardorin.firstFrameMs);
  };
  Module.canvas = document.getElementById('canvas');
})();
