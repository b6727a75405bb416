// The browser half of the web backend: the C++ side calls these through EM_JS, and the page's
// events come back through the exported fs_web_* functions. Everything here is in CSS-free
// device pixels with y growing downward; the C++ side has already turned the engine's y-up.
Module.fsWeb = (function () {
  const web = {};
  let canvas = null;
  let ctx = null;
  let frame = 0;
  // Pictures by "path w h rgba": a canvas holding the picture rasterised at that size and tint.
  const pictures = new Map();
  const pictureList = [];  // handle - 1 -> entry
  // Decoded SVG images by path, and those whose decoding failed.
  const images = new Map();
  let redrawWanted = false;
  const keepFrames = 120;

  function rgba(r, g, b, a) {
    return 'rgba(' + Math.round(r * 255) + ',' + Math.round(g * 255) + ',' + Math.round(b * 255) + ',' + a + ')';
  }

  // The engine stretches pictures to the rectangle it gives; an SVG keeps its aspect ratio in a
  // box of another shape unless told otherwise.
  function stretchable(text) {
    return text.replace(/<svg\b([^>]*)>/, function (whole, attributes) {
      if (/preserveAspectRatio\s*=/.test(attributes)) {
        return '<svg' + attributes.replace(/preserveAspectRatio\s*=\s*("[^"]*"|'[^']*')/, 'preserveAspectRatio="none"') + '>';
      }
      return '<svg preserveAspectRatio="none"' + attributes + '>';
    });
  }

  function image(path) {
    let entry = images.get(path);
    if (entry) return entry;
    entry = { img: null, ready: false, broken: false };
    images.set(path, entry);
    let text;
    try {
      text = new TextDecoder().decode(FS.readFile(path));
    } catch (e) {
      entry.broken = true;
      return entry;
    }
    const img = new Image();
    const url = URL.createObjectURL(new Blob([stretchable(text)], { type: 'image/svg+xml' }));
    img.onload = function () { entry.ready = true; entry.img = img; redrawWanted = true; URL.revokeObjectURL(url); };
    img.onerror = function () { entry.broken = true; URL.revokeObjectURL(url); };
    img.src = url;
    return entry;
  }

  web.init = function () {
    canvas = document.getElementById('game');
    ctx = canvas.getContext('2d', { alpha: false });
    installInput();
  };

  web.size = function () {
    const dpr = window.devicePixelRatio || 1;
    const w = Math.max(1, Math.round(canvas.clientWidth * dpr));
    const h = Math.max(1, Math.round(canvas.clientHeight * dpr));
    if (canvas.width !== w || canvas.height !== h) {
      canvas.width = w;
      canvas.height = h;
    }
    const probe = document.getElementById('safe-area');
    const style = probe ? getComputedStyle(probe) : null;
    const inset = function (side) { return style ? (parseFloat(style['padding' + side]) || 0) * dpr : 0; };
    return [w, h, dpr, inset('Left'), inset('Top'), inset('Right'), inset('Bottom')];
  };

  web.begin = function (r, g, b, a) {
    frame++;
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = 1;
    // A whole-canvas clear lets the browser drop the frames not yet shown: a page stepped many
    // frames at a time rasterises only the last.
    ctx.clearRect(0, 0, canvas.width, canvas.height);
    ctx.fillStyle = rgba(r, g, b, a);
    ctx.fillRect(0, 0, canvas.width, canvas.height);
  };

  web.end = function () {
    // Pictures not drawn for a while go, so sizes seen once (an animation) do not pile up.
    if (frame % 60 !== 0) return;
    const old = [];
    pictures.forEach(function (entry, key) { if (frame - entry.used > keepFrames) old.push(key); });
    old.forEach(function (key) {
      pictureList[pictures.get(key).handle - 1] = null;
      pictures.delete(key);
    });
  };

  web.takeRedraw = function () {
    const wanted = redrawWanted;
    redrawWanted = false;
    return wanted;
  };

  function roundedPath(x, y, w, h, r) {
    ctx.beginPath();
    if (r <= 0) {
      ctx.rect(x, y, w, h);
      return;
    }
    ctx.moveTo(x + r, y);
    ctx.arcTo(x + w, y, x + w, y + h, r);
    ctx.arcTo(x + w, y + h, x, y + h, r);
    ctx.arcTo(x, y + h, x, y, r);
    ctx.arcTo(x, y, x + w, y, r);
    ctx.closePath();
  }

  web.panel = function (x, y, w, h, radius, shadow, r, g, b, a) {
    roundedPath(x, y, w, h, radius);
    if (shadow > 0.5) {
      ctx.save();
      ctx.shadowColor = 'rgba(0,0,0,' + 0.28 * a + ')';
      ctx.shadowBlur = shadow;
      ctx.shadowOffsetY = Math.round(shadow * 0.4);
      ctx.fillStyle = rgba(r, g, b, a);
      ctx.fill();
      ctx.restore();
      return;
    }
    ctx.fillStyle = rgba(r, g, b, a);
    ctx.fill();
  };

  // A handle to the picture at `path` rasterised at w x h and tinted; 0 while it is still
  // decoding, -1 when it cannot be drawn at all.
  web.picture = function (path, w, h, r, g, b) {
    const key = path + ' ' + w + 'x' + h + ' ' + r + ',' + g + ',' + b;
    let entry = pictures.get(key);
    if (entry) {
      entry.used = frame;
      return entry.handle;
    }
    const source = image(path);
    if (source.broken) return -1;
    if (!source.ready) return 0;
    const surface = document.createElement('canvas');
    surface.width = w;
    surface.height = h;
    const c = surface.getContext('2d');
    c.drawImage(source.img, 0, 0, w, h);
    if (r < 1 || g < 1 || b < 1) {
      // A tint multiplies the picture's colours and keeps its shape.
      c.globalCompositeOperation = 'multiply';
      c.fillStyle = rgba(r, g, b, 1);
      c.fillRect(0, 0, w, h);
      c.globalCompositeOperation = 'destination-in';
      c.drawImage(source.img, 0, 0, w, h);
    }
    let handle = pictureList.indexOf(null) + 1;
    if (handle === 0) handle = pictureList.push(null);
    entry = { surface: surface, used: frame, handle: handle };
    pictureList[handle - 1] = entry;
    pictures.set(key, entry);
    return handle;
  };

  web.blit = function (handle, alpha, sx, sy, sw, sh, dx, dy, dw, dh) {
    const entry = pictureList[handle - 1];
    if (!entry) return;
    ctx.globalAlpha = alpha;
    ctx.drawImage(entry.surface, sx, sy, sw, sh, dx, dy, dw, dh);
    ctx.globalAlpha = 1;
  };

  function fontOf(px, bold, italic) {
    return (italic ? 'italic ' : '') + (bold ? 'bold ' : '') + px + 'px Andika, "DejaVu Sans", sans-serif';
  }

  web.text = function (text, x, baseline, px, bold, italic, r, g, b, a) {
    ctx.font = fontOf(px, bold, italic);
    ctx.textBaseline = 'alphabetic';
    ctx.textAlign = 'left';
    ctx.fillStyle = rgba(r, g, b, a);
    ctx.fillText(text, x, baseline);
  };

  web.pushClip = function (x, y, w, h) {
    ctx.save();
    ctx.beginPath();
    ctx.rect(x, y, w, h);
    ctx.clip();
  };

  web.popClip = function () {
    ctx.restore();
  };

  // Text measurement, on a canvas of its own so it never disturbs a frame being drawn.
  let measurer = null;
  web.measure = function (text, px, bold, italic) {
    if (!measurer) measurer = (typeof OffscreenCanvas !== 'undefined' ? new OffscreenCanvas(1, 1) : document.createElement('canvas')).getContext('2d');
    measurer.font = fontOf(px, bold, italic);
    return measurer.measureText(text).width;
  };
  web.fontMetrics = function (px) {
    if (!measurer) web.measure('', px, false, false);
    measurer.font = fontOf(px, false, false);
    const m = measurer.measureText('Hg');
    const ascent = m.fontBoundingBoxAscent || px * 0.8;
    const descent = m.fontBoundingBoxDescent || px * 0.2;
    return [ascent, ascent + descent];
  };

  // ---- input ------------------------------------------------------------------------------

  // Touches and pens get ids from 1 as the engine expects; the mouse is 0.
  const touchIds = new Map();
  function pointerId(e) {
    if (e.pointerType === 'mouse') return 0;
    let id = touchIds.get(e.pointerId);
    if (id === undefined) {
      id = 1;
      const used = new Set(touchIds.values());
      while (used.has(id)) id++;
      touchIds.set(e.pointerId, id);
    }
    return id;
  }

  function position(e) {
    const rect = canvas.getBoundingClientRect();
    const sx = canvas.width / Math.max(1, rect.width), sy = canvas.height / Math.max(1, rect.height);
    return [(e.clientX - rect.left) * sx, canvas.height - (e.clientY - rect.top) * sy];
  }

  // Actions as the engine numbers them.
  const DOWN = 0, UP = 1, MOVE = 2, WHEEL = 3, LEAVE = 4;
  function pointer(action, e) {
    const p = position(e);
    const id = pointerId(e);
    Module._fs_web_pointer(action, p[0], p[1], id, 0, 0);
    if ((action === UP || action === LEAVE) && e.pointerType !== 'mouse') touchIds.delete(e.pointerId);
  }

  let audioStarted = false;
  function gesture() {
    if (audioStarted) return;
    audioStarted = true;
    web.audioStart();
  }

  function sendKey(e, down) {
    const key = e.key === 'v' && (e.ctrlKey || e.metaKey) ? 'Paste' : e.key;
    const text = key || '';
    const size = lengthBytesUTF8(text) + 1;
    const ptr = _malloc(size);
    stringToUTF8(text, ptr, size);
    const handled = Module._fs_web_key(ptr, down ? 1 : 0, e.repeat ? 1 : 0, e.shiftKey ? 1 : 0, (e.ctrlKey || e.metaKey) ? 1 : 0);
    _free(ptr);
    return handled;
  }

  function installInput() {
    canvas.style.touchAction = 'none';
    canvas.addEventListener('pointerdown', function (e) {
      gesture();
      canvas.setPointerCapture(e.pointerId);
      if (document.activeElement === textBox && !textActive) textBox.blur();
      pointer(DOWN, e);
      e.preventDefault();
    });
    canvas.addEventListener('pointerup', function (e) { pointer(UP, e); e.preventDefault(); });
    canvas.addEventListener('pointercancel', function (e) { pointer(LEAVE, e); });
    canvas.addEventListener('pointermove', function (e) { pointer(MOVE, e); });
    canvas.addEventListener('pointerleave', function (e) { if (e.pointerType === 'mouse') pointer(LEAVE, e); });
    canvas.addEventListener('wheel', function (e) {
      const p = position(e);
      // A wheel notch is about 100 CSS pixels; the engine counts notches, away from the user positive.
      Module._fs_web_pointer(WHEEL, p[0], p[1], 0, -e.deltaX / 100, -e.deltaY / 100);
      e.preventDefault();
    }, { passive: false });
    canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });
    window.addEventListener('keydown', function (e) {
      gesture();
      if (sendKey(e, true)) e.preventDefault();
    });
    window.addEventListener('keyup', function (e) { if (sendKey(e, false)) e.preventDefault(); });
    document.addEventListener('visibilitychange', function () {
      Module._fs_web_visibility(document.hidden ? 1 : 0);
      if (document.hidden) web.saveProgress();
    });
    window.addEventListener('pagehide', function () { Module._fs_web_visibility(1); web.saveProgress(); });
    // The paste key reaches the game first; the browser hands over the clipboard's text only
    // in the paste event that follows, before the next frame reads it.
    window.addEventListener('paste', function (e) {
      const text = (e.clipboardData && e.clipboardData.getData('text')) || '';
      const size = lengthBytesUTF8(text) + 1;
      const ptr = _malloc(size);
      stringToUTF8(text, ptr, size);
      Module._fs_web_clipboard(ptr);
      _free(ptr);
      e.preventDefault();
    });
    textBox = document.getElementById('text-entry');
    if (textBox) {
      textBox.addEventListener('compositionupdate', function (e) { sendText(e.data || '', 1); });
      textBox.addEventListener('compositionend', function (e) { sendText('', 1); sendText(e.data || '', 0); textBox.value = ''; });
      textBox.addEventListener('input', function (e) {
        if (e.isComposing) return;
        if (e.inputType && e.inputType.indexOf('insert') === 0 && e.data) sendText(e.data, 0);
        textBox.value = '';
      });
    }
  }

  // ---- text entry -------------------------------------------------------------------------

  let textBox = null;
  let textActive = false;
  function sendText(text, compose) {
    const size = lengthBytesUTF8(text) + 1;
    const ptr = _malloc(size);
    stringToUTF8(text, ptr, size);
    Module._fs_web_text(ptr, compose);
    _free(ptr);
  }
  web.textStart = function (x, y, w, h) {
    if (!textBox) return;
    const dpr = window.devicePixelRatio || 1;
    textActive = true;
    textBox.style.left = x / dpr + 'px';
    textBox.style.top = y / dpr + 'px';
    textBox.style.width = Math.max(1, w / dpr) + 'px';
    textBox.style.height = Math.max(1, h / dpr) + 'px';
    textBox.value = '';
    textBox.focus({ preventScroll: true });
  };
  web.textStop = function () {
    textActive = false;
    if (textBox) textBox.blur();
  };
  web.textActive = function () { return textActive; };

  // ---- sound ------------------------------------------------------------------------------

  let audio = null;
  let master = null;
  let masterVolume = 1;
  const clips = new Map();  // handle -> { rate, samples, buffer }
  const voices = new Map();  // voice -> { source, gain }
  // Loops asked for before the browser let sound start (the title's music), or before their
  // clip was synthesized: they start with whichever comes last. A short effect from before then
  // is over by the time anyone could hear it.
  const waiting = new Map();  // voice -> [handle, volume]
  function startWaiting() {
    waiting.forEach(function (v, voice) {
      if (clips.has(v[0])) { waiting.delete(voice); web.voiceStart(voice, v[0], v[1], 1); }
    });
  }

  web.audioStart = function () {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    try {
      audio = new Context();
    } catch (e) {
      audio = null;
      return;
    }
    master = audio.createGain();
    master.gain.value = masterVolume;
    master.connect(audio.destination);
    if (audio.state === 'suspended') audio.resume();
    startWaiting();
  };
  web.audioReady = function () { return audio !== null; };

  web.clipLoad = function (handle, rate, pointer, count) {
    clips.set(handle, { rate: rate, samples: HEAPF32.slice(pointer >> 2, (pointer >> 2) + count), buffer: null });
    if (audio) startWaiting();
  };
  web.clipUnload = function (handle) {
    clips.delete(handle);
    waiting.forEach(function (v, voice) { if (v[0] === handle) waiting.delete(voice); });
  };

  web.voiceStart = function (voice, handle, volume, loop) {
    const clip = clips.get(handle);
    if ((!audio || !clip) && loop) waiting.set(voice, [handle, volume]);
    if (!audio || !clip || clip.samples.length === 0) return;
    if (!clip.buffer) {
      clip.buffer = audio.createBuffer(1, clip.samples.length, clip.rate);
      clip.buffer.copyToChannel(clip.samples, 0);
    }
    const source = audio.createBufferSource();
    source.buffer = clip.buffer;
    source.loop = !!loop;
    const gain = audio.createGain();
    gain.gain.value = volume;
    source.connect(gain);
    gain.connect(master);
    source.onended = function () { if (voices.get(voice) && voices.get(voice).source === source) voices.delete(voice); };
    voices.set(voice, { source: source, gain: gain });
    source.start();
  };
  web.voiceStop = function (voice) {
    waiting.delete(voice);
    const v = voices.get(voice);
    if (!v) return;
    voices.delete(voice);
    try { v.source.stop(); } catch (e) { /* already over */ }
    v.gain.disconnect();
  };
  web.masterVolume = function (volume) {
    masterVolume = volume;
    if (master) master.gain.value = volume;
  };
  web.voiceCount = function () { return voices.size; };

  // ---- lasting files ----------------------------------------------------------------------

  // /progress lives in IndexedDB: read in before the game starts, copied back on request. One
  // copy runs at a time; a request during one runs once it is over.
  let lasting = false;
  let saving = false;
  let saveAgain = false;
  web.mountLasting = function () {
    if (typeof IDBFS === 'undefined' || typeof indexedDB === 'undefined') return;
    try {
      FS.mkdir('/progress');
      FS.mount(IDBFS, {}, '/progress');
    } catch (e) {
      console.warn('progress: no lasting folder: ' + e);
      return;
    }
    addRunDependency('lasting-files');
    FS.syncfs(true, function (error) {
      if (error) console.warn('progress: the stored files could not be read: ' + error);
      else lasting = true;
      removeRunDependency('lasting-files');
    });
  };
  web.saveProgress = function () {
    if (!lasting) return;
    if (saving) {
      saveAgain = true;
      return;
    }
    saving = true;
    FS.syncfs(false, function (error) {
      if (error) console.warn('progress: the files could not be stored: ' + error);
      saving = false;
      if (saveAgain) {
        saveAgain = false;
        web.saveProgress();
      }
    });
  };

  return web;
})();

Module.preRun = [].concat(Module.preRun || [], [function () { Module.fsWeb.mountLasting(); }]);
