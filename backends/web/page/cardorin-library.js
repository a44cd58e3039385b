// The page's functions the C++ side calls (declared in PageCalls.h). Strings go to C++ through
// Module.cardorinString (cardorin-pre.js), which C++ frees.
mergeInto(LibraryManager.library, {
  // Intl's formatters are slow to make: each is made once per locale and options.
  $cardorinFormatter: function (kind, tag, options) {
    const cache = Module.cardorinFormatters || (Module.cardorinFormatters = new Map());
    const key = kind + '|' + tag + '|' + JSON.stringify(options);
    let format = cache.get(key);
    if (!format) {
      format = kind === 'date' ? new Intl.DateTimeFormat(tag, options)
                               : new Intl.NumberFormat(tag, options);
      cache.set(key, format);
    }
    return format;
  },

  // "pt_BR" -> "pt-BR" when Intl formats numbers for it, else "en-US".
  cardorin_intl_tag: function (language) {
    let tag = UTF8ToString(language).replace(/_/g, '-');
    try {
      const found = Intl.NumberFormat.supportedLocalesOf([tag], {localeMatcher: 'lookup'});
      tag = found.length ? Intl.getCanonicalLocales(tag)[0] : 'en-US';
    } catch (e) {
      tag = 'en-US';
    }
    return Module.cardorinString(tag);
  },

  cardorin_intl_known: function (language) {
    try {
      const tag = UTF8ToString(language).replace(/_/g, '-');
      return Intl.NumberFormat.supportedLocalesOf([tag], {localeMatcher: 'lookup'}).length;
    } catch (e) {
      return 0;
    }
  },

  // The likely region of a tag ("de" -> "DE").
  cardorin_intl_region: function (tag) {
    let region = '';
    try {
      region = new Intl.Locale(UTF8ToString(tag)).maximize().region || '';
    } catch (e) {
    }
    return Module.cardorinString(region);
  },

  cardorin_intl_separator__deps: ['$cardorinFormatter'],
  cardorin_intl_separator: function (tag, decimal) {
    const parts = cardorinFormatter('number', UTF8ToString(tag), {}).formatToParts(1234567.5);
    const part = parts.find(p => p.type === (decimal ? 'decimal' : 'group'));
    return Module.cardorinString(part ? part.value : (decimal ? '.' : ','));
  },

  cardorin_intl_percent__deps: ['$cardorinFormatter'],
  cardorin_intl_percent: function (tag, ratio) {
    const format = cardorinFormatter('number', UTF8ToString(tag),
                                     {style: 'percent', maximumFractionDigits: 0});
    return Module.cardorinString(format.format(ratio));
  },

  // The month's name as it stands in a date (the form some languages inflect).
  cardorin_intl_month__deps: ['$cardorinFormatter'],
  cardorin_intl_month: function (tag, month) {
    const format = cardorinFormatter('date', UTF8ToString(tag),
                                     {day: 'numeric', month: 'long', timeZone: 'UTC'});
    const part = format.formatToParts(new Date(Date.UTC(2001, month - 1, 15)))
                     .find(p => p.type === 'month');
    return Module.cardorinString(part ? part.value : '');
  },

  // Empty when Intl takes no such currency code.
  cardorin_intl_currency__deps: ['$cardorinFormatter'],
  cardorin_intl_currency: function (tag, amount, code) {
    try {
      const format = cardorinFormatter('number', UTF8ToString(tag),
                                       {style: 'currency', currency: UTF8ToString(code)});
      return Module.cardorinString(format.format(amount));
    } catch (e) {
      return Module.cardorinString('');
    }
  },

  // The zone's IANA name: the browser's own for an empty name, "UTC" for an unknown one.
  cardorin_zone_name__deps: ['$cardorinFormatter'],
  cardorin_zone_name: function (name) {
    let zone = UTF8ToString(name);
    try {
      zone = cardorinFormatter('date', 'en-US', zone ? {timeZone: zone} : {})
                 .resolvedOptions().timeZone;
    } catch (e) {
      zone = 'UTC';
    }
    return Module.cardorinString(zone || 'UTC');
  },

  cardorin_zone_known: function (name) {
    try {
      new Intl.DateTimeFormat('en-US', {timeZone: UTF8ToString(name)});
      return 1;
    } catch (e) {
      return 0;
    }
  },

  // Milliseconds the zone's wall clock is ahead of UTC at `epochMs`.
  cardorin_zone_offset_ms__deps: ['$cardorinFormatter'],
  cardorin_zone_offset_ms: function (name, epochMs) {
    const format = cardorinFormatter('date', 'en-US', {
      timeZone: UTF8ToString(name), hourCycle: 'h23', year: 'numeric', month: 'numeric',
      day: 'numeric', hour: 'numeric', minute: 'numeric', second: 'numeric'});
    const field = {};
    format.formatToParts(new Date(epochMs)).forEach(p => { field[p.type] = +p.value; });
    const wall = Date.UTC(field.year, field.month - 1, field.day, field.hour, field.minute,
                          field.second);
    return wall - Math.floor(epochMs / 1000) * 1000;
  },

  cardorin_open_tab: function (url) {
    window.open(UTF8ToString(url), '_blank', 'noopener,noreferrer');
  },

  // False when the browser has no notifications or the player has not allowed them.
  cardorin_notify: function (title, body) {
    if (typeof Notification === 'undefined' || Notification.permission !== 'granted') return 0;
    try {
      new Notification(UTF8ToString(title), {body: UTF8ToString(body), icon: 'icon-192.png'});
      return 1;
    } catch (e) {
      return 0;
    }
  },

  cardorin_fetch_start: function (id, url, maxBytes, timeoutMs) {
    Module.cardorinFetch(id, UTF8ToString(url), maxBytes, timeoutMs);
  },

  cardorin_fetch_abort: function (id) {
    Module.cardorinFetchAbort(id);
  },

  cardorin_page_answer: function (id, json) {
    Module.cardorinAnswer(id, UTF8ToString(json));
  },

  cardorin_page_first_frame: function () {
    Module.cardorinFirstFrame();
  },

  cardorin_page_status: function (frames, musicPlaying, musicPaused, playing, paused, frameMs) {
    Module.cardorinStatus(frames, {playing: !!musicPlaying, paused: !!musicPaused},
                          {playing: playing, paused: paused}, frameMs);
  },
});
