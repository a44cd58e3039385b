// WebGL answers a framebuffer's status only once the GPU has drawn everything asked of it before
// the question. SDL asks each time it draws into a texture, and the window draws each frame into
// the canvas it keeps, so every frame would wait there for the last one's drawing. A framebuffer
// found complete stays complete while the same pictures are attached to it (SDL attaches only
// target textures, which it never makes again at another size or format, and GL ids are never
// reused), so each set of attachments is asked about once.
const framebufferStatus = {
  $cardorinAttached__deps: ['$GL'],
  // Records what is now attached to `attachment` of the bound framebuffer.
  $cardorinAttached: function (target, attachment, what) {
    if (target !== 0x8D40 /* FRAMEBUFFER */) return;
    const framebuffer = GLctx.getParameter(0x8CA6 /* FRAMEBUFFER_BINDING */);
    if (!framebuffer) return;
    const attached = framebuffer.cardorinAttached || (framebuffer.cardorinAttached = {});
    attached[attachment] = what;
  },

  glFramebufferTexture2D__deps: ['$cardorinAttached'],
  glFramebufferTexture2D: function (target, attachment, textarget, texture, level) {
    GLctx.framebufferTexture2D(target, attachment, textarget, GL.textures[texture], level);
    cardorinAttached(target, attachment, 'texture ' + [textarget, texture, level].join());
  },

  glFramebufferRenderbuffer__deps: ['$cardorinAttached'],
  glFramebufferRenderbuffer: function (target, attachment, renderbuffertarget, renderbuffer) {
    GLctx.framebufferRenderbuffer(target, attachment, renderbuffertarget,
                                  GL.renderbuffers[renderbuffer]);
    cardorinAttached(target, attachment, 'renderbuffer ' + renderbuffer);
  },

  glCheckFramebufferStatus__deps: ['$GL'],
  glCheckFramebufferStatus: function (target) {
    const framebuffer =
        target === 0x8D40 /* FRAMEBUFFER */ ? GLctx.getParameter(0x8CA6 /* FRAMEBUFFER_BINDING */)
                                            : null;
    const attached = framebuffer && framebuffer.cardorinAttached;
    const key = attached ? JSON.stringify(attached) : '';
    if (key && framebuffer.cardorinComplete && framebuffer.cardorinComplete.has(key)) {
      return 0x8CD5; /* FRAMEBUFFER_COMPLETE */
    }
    const status = GLctx.checkFramebufferStatus(target);
    if (key && status === 0x8CD5) {
      (framebuffer.cardorinComplete || (framebuffer.cardorinComplete = new Set())).add(key);
    }
    return status;
  },
};
// SDL finds GL's functions by name under emscripten's second name for them, emscripten_glX.
for (const name of Object.keys(framebufferStatus)) {
  if (!name.startsWith('gl') || name.endsWith('__deps')) continue;
  framebufferStatus['emscripten_' + name] = framebufferStatus[name];
  framebufferStatus['emscripten_' + name + '__deps'] = framebufferStatus[name + '__deps'];
}
mergeInto(LibraryManager.library, framebufferStatus);
