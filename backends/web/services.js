// The browser half of the page's HTTP client (fetch) and read-aloud (speechSynthesis), called
// from FetchHttpClient.cpp and BrowserSpeaker.cpp through EM_JS.
Module.fsServices = (function () {
  const services = {};

  // ---- HTTP -------------------------------------------------------------------------------

  // Exchanges that have ended, in the order they ended, until the game's frame takes them.
  const finished = [];
  let taken = null;

  services.httpSend = function (id, url, method, body, contentType, timeoutMs) {
    const controller = typeof AbortController === 'function' ? new AbortController() : null;
    let timedOut = false;
    let timer = null;
    if (timeoutMs > 0) {
      timer = setTimeout(function () {
        timedOut = true;
        if (controller) controller.abort();
      }, timeoutMs);
    }
    // One attempt, as the desktop makes: no redirect followed, nothing from the cache, no cookies.
    const init = { method: method, redirect: 'manual', cache: 'no-store', credentials: 'omit' };
    if (controller) init.signal = controller.signal;
    if (method !== 'GET' && method !== 'HEAD') init.body = body;
    if (contentType) init.headers = { 'Content-Type': contentType };
    let response = null;
    const end = function (outcome) {
      if (timer !== null) clearTimeout(timer);
      timer = null;
      outcome.id = id;
      outcome.status = response ? response.status : 0;
      outcome.reason = response ? response.statusText : '';
      outcome.headers = [];
      if (response) response.headers.forEach(function (value, name) { outcome.headers.push([name, value]); });
      finished.push(outcome);
    };
    let started;
    try {
      started = fetch(url, init);
    } catch (e) {
      started = Promise.reject(e);
    }
    started.then(function (r) {
      response = r;
      if (r.type === 'opaqueredirect') return new ArrayBuffer(0);
      // The time-out covers the body too: the abort ends its reading.
      return r.arrayBuffer();
    }).then(function (buffer) {
      if (timedOut) {
        end({ error: 'the request timed out after ' + timeoutMs + ' ms', timeout: true, body: new Uint8Array(0) });
        return;
      }
      end({ error: '', timeout: false, redirect: response.type === 'opaqueredirect', body: new Uint8Array(buffer) });
    }, function (e) {
      const text = timedOut ? 'the request timed out after ' + timeoutMs + ' ms'
        // A browser tells a page no more than that the request failed (refused, unreachable,
        // blocked by CORS).
        : 'the request failed: ' + ((e && e.message) || String(e));
      end({ error: text, timeout: timedOut, redirect: false, body: new Uint8Array(0) });
    });
  };

  // The next ended exchange without its body, which stays for httpBody; null when none.
  services.httpTake = function () {
    taken = finished.length ? finished.shift() : null;
    if (!taken) return null;
    return JSON.stringify({ id: taken.id, status: taken.status, reason: taken.reason, headers: taken.headers,
                            error: taken.error, timeout: taken.timeout, redirect: !!taken.redirect });
  };
  services.httpBodySize = function () { return taken ? taken.body.length : 0; };
  services.httpBody = function (pointer) {
    if (taken) HEAPU8.set(taken.body, pointer);
    taken = null;
  };

  // ---- read-aloud -------------------------------------------------------------------------

  const synth = typeof speechSynthesis !== 'undefined' ? speechSynthesis : null;
  // Some browsers start loading their voices only when first asked, and list them a little later:
  // asked now, they are more likely to be there when the game first looks (its first-run default).
  if (synth) synth.getVoices();

  // The first voice for a language ("de"): one whose tag is the language, or starts with it.
  services.voiceFor = function (language) {
    if (!synth) return null;
    const wanted = language.toLowerCase();
    const voices = synth.getVoices() || [];
    for (let i = 0; i < voices.length; i++) {
      const tag = String(voices[i].lang || '').toLowerCase().replace('_', '-');
      if (tag === wanted || tag.startsWith(wanted + '-')) return voices[i];
    }
    return null;
  };
  services.hasVoice = function (language) { return services.voiceFor(language) !== null; };

  services.speak = function (text, language) {
    const voice = services.voiceFor(language);
    if (!voice) return;
    const utterance = new SpeechSynthesisUtterance(text);
    utterance.lang = voice.lang;
    try {
      utterance.voice = voice;
    } catch (e) {
      // Not a voice the browser made (a stand-in list): the language alone chooses.
    }
    // A little slower than the browser's default, for children, as on the desktop.
    utterance.rate = 0.9;
    synth.speak(utterance);
  };
  services.cancel = function () {
    if (synth) synth.cancel();
  };

  return services;
})();
