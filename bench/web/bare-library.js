// The bare page's calls into the page.
mergeInto(LibraryManager.library, {
  bare_first_frame: function () { Module.cardorinFirstFrame(); },
  bare_css_width: function () { return window.innerWidth; },
  bare_css_height: function () { return window.innerHeight; },
});
