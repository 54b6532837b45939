// The page as the program's desktop: it frames each of the program's top-level windows, shows them
// at the largest integer scale that fits the page, and turns the page's keyboard, mouse, focus,
// clipboard and gamepads into the program's input. The program (varnocle.js) calls it through
// `varnocleHost` (see platform/backends/web/WebHost.js) and sleeps in `sleep` until input comes.
// `window.varnocle` is what the page tells of itself (state, scale, windows), for its tests.
'use strict';

(function () {
  // Input kinds, as the backend's InputEvent::Kind counts them.
  const Kind = {
    KeyDown: 0, KeyUp: 1, Text: 2, MouseMove: 3, MouseButton: 4, MouseWheel: 5, MouseLeave: 6,
    CloseRequest: 7, FocusGained: 8, FocusLost: 9, Expose: 10, Moved: 11,
  };
  // Window flags, as WebBackend.h names them.
  const Flag = { Decorated: 1, Popup: 2, Topmost: 4, CloseBox: 8 };
  // The frame, in the game's pixels: a border and a caption, drawn at the page's scale.
  const BORDER = 2;
  const CAPTION = 18;

  // Win32 virtual-key codes.
  const VK = {
    LBUTTON: 0x01, RBUTTON: 0x02, MBUTTON: 0x04, BACK: 0x08, TAB: 0x09, RETURN: 0x0D, PAUSE: 0x13,
    CAPITAL: 0x14, ESCAPE: 0x1B, SPACE: 0x20, PRIOR: 0x21, NEXT: 0x22, END: 0x23, HOME: 0x24,
    LEFT: 0x25, UP: 0x26, RIGHT: 0x27, DOWN: 0x28, SNAPSHOT: 0x2C, INSERT: 0x2D, DELETE: 0x2E,
    LWIN: 0x5B, RWIN: 0x5C, APPS: 0x5D, NUMPAD0: 0x60, MULTIPLY: 0x6A, ADD: 0x6B, SUBTRACT: 0x6D,
    DECIMAL: 0x6E, DIVIDE: 0x6F, F1: 0x70, F10: 0x79, NUMLOCK: 0x90, SCROLL: 0x91,
    LSHIFT: 0xA0, RSHIFT: 0xA1, LCONTROL: 0xA2, RCONTROL: 0xA3, LMENU: 0xA4, RMENU: 0xA5,
    OEM_1: 0xBA, OEM_PLUS: 0xBB, OEM_COMMA: 0xBC, OEM_MINUS: 0xBD, OEM_PERIOD: 0xBE, OEM_2: 0xBF,
    OEM_3: 0xC0, OEM_4: 0xDB, OEM_5: 0xDC, OEM_6: 0xDD, OEM_7: 0xDE, OEM_102: 0xE2,
  };

  // Keys whose meaning does not depend on the layout, by their place (KeyboardEvent.code).
  const placedKeys = {
    Enter: VK.RETURN, NumpadEnter: VK.RETURN, Escape: VK.ESCAPE, Backspace: VK.BACK, Tab: VK.TAB,
    Space: VK.SPACE, ArrowLeft: VK.LEFT, ArrowRight: VK.RIGHT, ArrowUp: VK.UP, ArrowDown: VK.DOWN,
    Home: VK.HOME, End: VK.END, PageUp: VK.PRIOR, PageDown: VK.NEXT, Insert: VK.INSERT,
    Delete: VK.DELETE, ControlLeft: VK.LCONTROL, ControlRight: VK.RCONTROL, ShiftLeft: VK.LSHIFT,
    ShiftRight: VK.RSHIFT, AltLeft: VK.LMENU, AltRight: VK.RMENU, MetaLeft: VK.LWIN, MetaRight: VK.RWIN,
    OSLeft: VK.LWIN, OSRight: VK.RWIN, ContextMenu: VK.APPS, Pause: VK.PAUSE, CapsLock: VK.CAPITAL,
    NumLock: VK.NUMLOCK, ScrollLock: VK.SCROLL, PrintScreen: VK.SNAPSHOT,
    NumpadMultiply: VK.MULTIPLY, NumpadAdd: VK.ADD, NumpadSubtract: VK.SUBTRACT,
    NumpadDecimal: VK.DECIMAL, NumpadDivide: VK.DIVIDE,
  };
  // Punctuation follows what the key types on the US layout, as the OEM codes are named...
  const punctuation = {
    ';': VK.OEM_1, '=': VK.OEM_PLUS, ',': VK.OEM_COMMA, '-': VK.OEM_MINUS, '.': VK.OEM_PERIOD,
    '/': VK.OEM_2, '`': VK.OEM_3, '[': VK.OEM_4, '\\': VK.OEM_5, ']': VK.OEM_6, "'": VK.OEM_7,
  };
  // ... and, on layouts where those keys type letters of their own, by their place.
  const punctuationPlaces = {
    Semicolon: VK.OEM_1, Equal: VK.OEM_PLUS, Comma: VK.OEM_COMMA, Minus: VK.OEM_MINUS,
    Period: VK.OEM_PERIOD, Slash: VK.OEM_2, Backquote: VK.OEM_3, BracketLeft: VK.OEM_4,
    Backslash: VK.OEM_5, BracketRight: VK.OEM_6, Quote: VK.OEM_7, IntlBackslash: VK.OEM_102,
  };

  // The virtual key of a key event: placed keys, function keys and digits by place, letters by
  // the layout (what the key types), the rest as above; 0 for keys the program has no code for.
  function virtualKey(e) {
    const code = e.code || '';
    if (code in placedKeys)
      return placedKeys[code];
    let m = /^F([1-9]|1[0-2])$/.exec(code);
    if (m)
      return VK.F1 + Number(m[1]) - 1;
    m = /^Digit([0-9])$/.exec(code);
    if (m)
      return 0x30 + Number(m[1]);
    m = /^Numpad([0-9])$/.exec(code);
    if (m)
      return VK.NUMPAD0 + Number(m[1]);
    const key = e.key || '';
    if (/^[a-zA-Z]$/.test(key))
      return key.toUpperCase().charCodeAt(0);
    if (key in punctuation)
      return punctuation[key];
    m = /^Key([A-Z])$/.exec(code);
    if (m)
      return m[1].charCodeAt(0);
    return punctuationPlaces[code] || 0;
  }

  // Keys whose browser action the page takes from the browser while the game plays: the game's and
  // its menus' keys (scrolling, the browser's menus and shortcuts, focus moves), and every key with
  // Ctrl or Alt held, but the clipboard's shortcuts, whose events must come. Typing keys reach the
  // hidden field, whose input events carry their text; F5, F11, F12 and the like keep the browser's.
  const gameKeys = new Set([VK.LEFT, VK.RIGHT, VK.UP, VK.DOWN, VK.SPACE, VK.RETURN, VK.ESCAPE, VK.TAB, VK.BACK,
    VK.F10, VK.HOME, VK.END, VK.PRIOR, VK.NEXT, VK.INSERT, VK.DELETE, VK.LCONTROL, VK.RCONTROL, VK.LMENU,
    VK.RMENU, VK.LSHIFT, VK.RSHIFT]);
  function takenFromBrowser(e, vk) {
    if (e.ctrlKey && !e.altKey && (vk === 0x43 || vk === 0x56 || vk === 0x58))
      return false; // Ctrl+C, Ctrl+V, Ctrl+X
    if (e.shiftKey && !e.ctrlKey && !e.altKey && vk === VK.INSERT)
      return false;
    // AltGr (Ctrl and Alt on some systems) types a layout's third characters: text, as typed.
    if (e.key.length === 1 && e.getModifierState('AltGraph'))
      return false;
    return e.ctrlKey || e.altKey || gameKeys.has(vk);
  }

  function isPaste(e, vk) {
    return (e.ctrlKey && !e.altKey && vk === 0x56) || (e.shiftKey && !e.ctrlKey && !e.altKey && vk === VK.INSERT);
  }

  class Host {
    constructor() {
      this.windows = new Map(); // id -> window record
      this.order = [];          // z order, bottom first
      this.main = null;         // the first unowned window with a caption: the page's title and scale
      this.active = null;       // the window the page's keyboard goes to
      this.queue = [];
      this.sleeper = null;
      this.timer = 0;
      this.scale = 1;
      this.scaleFixed = false;
      this.keysDown = new Set();
      this.clipboard = '';
      this.copied = null;        // what the program copied while a copy shortcut was handled
      this.heldPaste = null;     // a paste shortcut's key, held until the paste event brings the text
      this.audio = null;
      this.source = null;
      this.cursor = 'default';
      this.state = 'loading';
      this.firstFrameAt = null;
      this.startedAt = null;
      this.desktop = document.getElementById('vn-desktop');
      this.field = document.getElementById('vn-text');
      this.listen();
    }

    // ---- Windows -------------------------------------------------------------------------------

    createWindow(id, flags, ownerId, left, top, width, height) {
      const element = document.createElement('div');
      element.className = 'vn-window';
      element.hidden = true;
      const canvas = document.createElement('canvas');
      canvas.className = 'vn-content';
      const w = {
        id, flags, owner: this.windows.get(ownerId) || null, left, top, width, height, title: '',
        shown: false, presented: false, element, canvas, caption: null, titleText: null, icon: null,
        close: null, backing: document.createElement('canvas'), dragging: null,
      };
      this.buildFrame(w);
      element.appendChild(canvas);
      this.listenToCanvas(w);
      this.windows.set(id, w);
      this.order.push(w);
      if (!this.main && !w.owner && (flags & Flag.Decorated))
        this.main = w;
      this.desktop.appendChild(element);
      this.layout(w);
      this.stack();
    }

    buildFrame(w) {
      if (w.caption)
        w.caption.remove();
      w.caption = w.titleText = w.icon = w.close = null;
      w.element.classList.toggle('vn-framed', !!(w.flags & Flag.Decorated));
      if (!(w.flags & Flag.Decorated))
        return;
      const caption = document.createElement('div');
      caption.className = 'vn-caption';
      const icon = document.createElement('img');
      icon.className = 'vn-icon';
      icon.alt = '';
      icon.draggable = false;
      const title = document.createElement('span');
      title.className = 'vn-title';
      title.textContent = w.title;
      caption.append(icon, title);
      if (w.flags & Flag.CloseBox) {
        const close = document.createElement('button');
        close.className = 'vn-close';
        close.type = 'button';
        close.tabIndex = -1;
        close.textContent = '×';
        close.addEventListener('pointerdown', (e) => { e.stopPropagation(); e.preventDefault(); this.field.focus(); });
        close.addEventListener('click', () => this.push({ kind: Kind.CloseRequest, window: w.id }));
        caption.appendChild(close);
        w.close = close;
      }
      if (w.iconUrl)
        icon.src = w.iconUrl;
      this.listenToCaption(w, caption);
      w.element.prepend(caption);
      w.caption = caption;
      w.titleText = title;
      w.icon = icon;
    }

    destroyWindow(id) {
      const w = this.windows.get(id);
      if (!w)
        return;
      w.element.remove();
      this.windows.delete(id);
      this.order = this.order.filter((other) => other !== w);
      for (const other of this.windows.values()) {
        if (other.owner === w)
          other.owner = null;
      }
      if (this.active === w)
        this.active = null;
      if (this.main === w)
        this.main = null;
    }

    showWindow(id, show, activate) {
      const w = this.windows.get(id);
      if (!w)
        return;
      if (show && !w.shown && w === this.main) {
        this.fixScale();
        this.centre(w);
      }
      w.shown = show;
      w.element.hidden = !show;
      if (show && w.presented)
        this.noteFirstFrame();
      if (show && activate) {
        this.raise(w);
        this.activate(w);
      } else if (!show && this.active === w) {
        this.activate(null);
      }
    }

    placeWindow(id, left, top, width, height) {
      const w = this.windows.get(id);
      if (!w)
        return;
      const resized = width !== w.width || height !== w.height;
      // A place the desktop gave that the program has not heard of yet stands: the program's
      // rectangle still has the old one.
      if (!this.queue.some((e) => e.kind === Kind.Moved && e.window === id))
        Object.assign(w, { left, top });
      Object.assign(w, { width, height });
      this.layout(w);
      // The main window grows by its menu band once shown: centred again for its whole size.
      if (resized && w === this.main && w.shown && !w.presented)
        this.centre(w);
    }

    setTitle(id, title) {
      const w = this.windows.get(id);
      if (!w)
        return;
      w.title = title;
      if (w.titleText)
        w.titleText.textContent = title;
      if (w === this.main)
        document.title = title;
    }

    raiseWindow(id) {
      const w = this.windows.get(id);
      if (!w || !w.shown)
        return;
      this.raise(w);
      this.activate(w);
    }

    setFlags(id, flags) {
      const w = this.windows.get(id);
      if (!w || w.flags === flags)
        return;
      w.flags = flags;
      this.buildFrame(w);
      this.layout(w);
      this.stack();
    }

    setIcon(id, width, height, argb) {
      const w = this.windows.get(id);
      if (!w)
        return;
      const canvas = document.createElement('canvas');
      canvas.width = width;
      canvas.height = height;
      const context = canvas.getContext('2d');
      const picture = context.createImageData(width, height);
      const out = new Uint32Array(picture.data.buffer);
      for (let i = 0; i < argb.length; ++i) {
        const v = argb[i];
        out[i] = (v & 0xFF00FF00) | ((v >>> 16) & 0xFF) | ((v & 0xFF) << 16);
      }
      context.putImageData(picture, 0, 0);
      // Encoded off the program's way: the picture reaches the caption and the tab a moment later.
      canvas.toBlob((blob) => {
        if (!blob || !this.windows.has(id))
          return;
        if (w.iconUrl)
          URL.revokeObjectURL(w.iconUrl);
        w.iconUrl = URL.createObjectURL(blob);
        if (w.icon)
          w.icon.src = w.iconUrl;
        if (w === this.main) {
          let link = document.querySelector('link[rel="icon"]');
          if (!link) {
            link = document.createElement('link');
            link.rel = 'icon';
            document.head.appendChild(link);
          }
          link.href = w.iconUrl;
        }
      });
    }

    // Copies the rectangles (left, top, right, bottom each) of the program's pixels (0x00RRGGBB)
    // to the window's picture at the game's size, and from there, enlarged, to its canvas.
    present(id, pixels, width, height, rects) {
      const w = this.windows.get(id);
      if (!w || width <= 0 || height <= 0)
        return;
      if (w.backing.width !== width || w.backing.height !== height) {
        w.backing.width = width;
        w.backing.height = height;
        this.sizeCanvas(w);
      }
      const backing = w.backing.getContext('2d');
      const shown = w.canvas.getContext('2d');
      shown.imageSmoothingEnabled = false;
      const s = this.scale;
      for (let i = 0; i + 3 < rects.length; i += 4) {
        const left = Math.max(0, rects[i]), top = Math.max(0, rects[i + 1]);
        const right = Math.min(width, rects[i + 2]), bottom = Math.min(height, rects[i + 3]);
        if (right <= left || bottom <= top)
          continue;
        const cw = right - left, ch = bottom - top;
        const picture = backing.createImageData(cw, ch);
        const out = new Uint32Array(picture.data.buffer);
        for (let y = 0; y < ch; ++y) {
          let from = (top + y) * width + left;
          let to = y * cw;
          for (let x = 0; x < cw; ++x, ++from, ++to) {
            const v = pixels[from];
            out[to] = 0xFF000000 | ((v & 0xFF) << 16) | (v & 0xFF00) | ((v >>> 16) & 0xFF);
          }
        }
        backing.putImageData(picture, left, top);
        shown.drawImage(w.backing, left, top, cw, ch, left * s, top * s, cw * s, ch * s);
      }
      w.presented = true;
      if (w.shown)
        this.noteFirstFrame();
    }

    noteFirstFrame() {
      if (this.firstFrameAt === null) {
        this.firstFrameAt = performance.now();
        document.getElementById('vn-loading').hidden = true;
      }
    }

    setCursor(kind) {
      this.cursor = ['default', 'pointer', 'wait', 'text', 'none'][kind] || 'default';
      for (const w of this.windows.values())
        w.canvas.style.cursor = this.cursor;
    }

    // ---- Scale and placement ---------------------------------------------------------------------

    // The page's area in device pixels: the viewport, which the desktop fills (read from the
    // window, which costs no layout; the program asks often).
    devicePixels() {
      const ratio = window.devicePixelRatio || 1;
      return { width: Math.floor(window.innerWidth * ratio), height: Math.floor(window.innerHeight * ratio), ratio };
    }

    // The largest integer scale at which the main window and its frame fit the page.
    fitScale() {
      const area = this.devicePixels();
      const w = this.main;
      if (!w)
        return 1;
      const width = w.width + 2 * BORDER, height = w.height + CAPTION + 2 * BORDER;
      return Math.max(1, Math.min(Math.floor(area.width / width), Math.floor(area.height / height)));
    }

    fixScale() {
      this.scaleFixed = true;
      this.setScale(this.fitScale());
    }

    setScale(scale) {
      if (scale === this.scale)
        return;
      this.scale = scale;
      for (const w of this.windows.values()) {
        this.sizeCanvas(w);
        this.layout(w);
      }
    }

    // The game's screen: the page in the game's pixels.
    screenSize() {
      const area = this.devicePixels();
      return { width: Math.floor(area.width / this.scale), height: Math.floor(area.height / this.scale) };
    }

    // Places `w` as a window manager places a new window: centred on the screen, frame included.
    centre(w) {
      const screen = this.screenSize();
      const outerWidth = w.width + 2 * BORDER, outerHeight = w.height + CAPTION + 2 * BORDER;
      const left = Math.floor((screen.width - outerWidth) / 2) + BORDER;
      const top = Math.max(0, Math.floor((screen.height - outerHeight) / 2)) + CAPTION + BORDER;
      this.moveTo(w, left, top);
    }

    // Moves `w` on the desktop's own account and tells the program.
    moveTo(w, left, top) {
      if (left === w.left && top === w.top)
        return;
      w.left = left;
      w.top = top;
      this.layout(w);
      this.queue = this.queue.filter((e) => !(e.kind === Kind.Moved && e.window === w.id));
      this.push({ kind: Kind.Moved, window: w.id, x: left, y: top });
    }

    // The page follows its size: a new scale, and the main window centred again with the others
    // keeping their place beside it.
    relayout() {
      if (!this.scaleFixed)
        return;
      this.setScale(this.fitScale());
      const main = this.main;
      if (!main || !main.shown)
        return;
      const before = { left: main.left, top: main.top };
      this.centre(main);
      const dx = main.left - before.left, dy = main.top - before.top;
      if (dx === 0 && dy === 0)
        return;
      for (const w of this.windows.values()) {
        if (w !== main)
          this.moveTo(w, w.left + dx, w.top + dy);
      }
    }

    css(gamePixels) {
      return (gamePixels * this.scale) / (window.devicePixelRatio || 1) + 'px';
    }

    sizeCanvas(w) {
      const width = w.backing.width || w.width, height = w.backing.height || w.height;
      w.canvas.width = width * this.scale;
      w.canvas.height = height * this.scale;
      w.canvas.style.width = this.css(width);
      w.canvas.style.height = this.css(height);
      const shown = w.canvas.getContext('2d');
      shown.imageSmoothingEnabled = false;
      if (w.backing.width)
        shown.drawImage(w.backing, 0, 0, w.canvas.width, w.canvas.height);
    }

    layout(w) {
      const framed = !!(w.flags & Flag.Decorated);
      const border = framed ? BORDER : 0, caption = framed ? CAPTION : 0;
      w.element.style.left = this.css(w.left - border);
      w.element.style.top = this.css(w.top - caption - border);
      w.element.style.borderWidth = framed ? this.css(BORDER) : '0';
      if (w.caption) {
        w.caption.style.height = this.css(CAPTION);
        w.caption.style.fontSize = this.css(11);
        w.caption.style.gap = this.css(3);
        w.caption.style.padding = '0 ' + this.css(2);
        w.icon.style.width = w.icon.style.height = this.css(16);
        if (w.close) {
          w.close.style.width = this.css(16);
          w.close.style.height = this.css(14);
          w.close.style.fontSize = this.css(12);
          w.close.style.borderWidth = this.css(1);
        }
      }
      if (!w.backing.width)
        this.sizeCanvas(w);
    }

    // ---- Z order and the keyboard's window -------------------------------------------------------

    // Raises `w` and, above it, the windows it owns (a dialog stays above its owner).
    raise(w) {
      const lifted = [w];
      for (let i = 0; i < lifted.length; ++i) {
        for (const other of this.order) {
          if (other.owner === lifted[i] && !lifted.includes(other))
            lifted.push(other);
        }
      }
      this.order = this.order.filter((other) => !lifted.includes(other)).concat(lifted);
      this.stack();
    }

    stack() {
      this.order.forEach((w, i) => {
        const layer = (w.flags & (Flag.Topmost | Flag.Popup)) ? 10000 : 0;
        w.element.style.zIndex = String(layer + i + 1);
      });
    }

    // Gives the page's keyboard to `w` (null: to none), as the desktop's focus moves.
    activate(w) {
      if (w && (w.flags & Flag.Popup))
        return;
      if (w === this.active)
        return;
      const previous = this.active;
      this.active = w;
      if (previous) {
        previous.element.classList.remove('vn-active');
        this.push({ kind: Kind.FocusLost, window: previous.id });
      }
      if (w) {
        w.element.classList.add('vn-active');
        if (document.hasFocus())
          this.push({ kind: Kind.FocusGained, window: w.id });
      }
      this.field.focus({ preventScroll: true });
    }

    // ---- Input -----------------------------------------------------------------------------------

    push(event) {
      this.queue.push(event);
      this.wake();
    }

    // The program waits here (WebHost.js): resumed at once when input waits, else by the next
    // input or after `milliseconds` (negative: no deadline).
    sleep(milliseconds, wakeUp) {
      if (this.queue.length) {
        wakeUp();
        return;
      }
      this.sleeper = wakeUp;
      if (milliseconds >= 0)
        this.timer = setTimeout(() => this.wake(), Math.ceil(milliseconds));
    }

    // Resumes a sleeping program now, inside the event that brought its input: so a copy shortcut
    // has been handled by the time the browser's copy event asks for the text.
    wake() {
      const wakeUp = this.sleeper;
      if (!wakeUp)
        return;
      this.sleeper = null;
      clearTimeout(this.timer);
      wakeUp();
    }

    nextEvent(fields, text) {
      const e = this.queue.shift();
      if (!e)
        return 0;
      const values = [e.kind, e.window || 0, e.vk || 0, e.repeat ? 1 : 0, e.x || 0, e.y || 0, e.button || 0,
        e.down ? 1 : 0, e.wheel || 0, 0, 0];
      if (e.text) {
        const length = Math.min(e.text.length, text.length);
        for (let i = 0; i < length; ++i)
          text[i] = e.text.charCodeAt(i);
        values[10] = length;
        if (e.text.length > length)
          this.queue.unshift({ kind: Kind.Text, window: e.window, text: e.text.slice(length) });
      }
      fields.set(values);
      return 1;
    }

    // The pointer's place in `w`'s content, in the game's pixels.
    pointAt(w, e) {
      const box = w.canvas.getBoundingClientRect();
      const ratio = window.devicePixelRatio || 1;
      return {
        x: Math.floor(((e.clientX - box.left) * ratio) / this.scale),
        y: Math.floor(((e.clientY - box.top) * ratio) / this.scale),
      };
    }

    listenToCanvas(w) {
      const canvas = w.canvas;
      const buttons = [VK.LBUTTON, VK.MBUTTON, VK.RBUTTON];
      canvas.addEventListener('pointerdown', (e) => {
        e.preventDefault();
        this.userGesture();
        canvas.setPointerCapture(e.pointerId);
        this.raise(w);
        this.activate(w);
        const at = this.pointAt(w, e);
        this.push({ kind: Kind.MouseButton, window: w.id, x: at.x, y: at.y, button: buttons[e.button] || VK.LBUTTON, down: true });
      });
      canvas.addEventListener('pointerup', (e) => {
        const at = this.pointAt(w, e);
        this.push({ kind: Kind.MouseButton, window: w.id, x: at.x, y: at.y, button: buttons[e.button] || VK.LBUTTON, down: false });
      });
      canvas.addEventListener('pointermove', (e) => {
        const at = this.pointAt(w, e);
        this.push({ kind: Kind.MouseMove, window: w.id, x: at.x, y: at.y });
      });
      canvas.addEventListener('pointerleave', (e) => {
        if (!canvas.hasPointerCapture(e.pointerId))
          this.push({ kind: Kind.MouseLeave, window: w.id });
      });
      canvas.addEventListener('wheel', (e) => {
        e.preventDefault();
        if (e.deltaY === 0)
          return;
        const perNotch = e.deltaMode === 0 ? 100 : e.deltaMode === 1 ? 3 : 1;
        const notches = Math.max(1, Math.round(Math.abs(e.deltaY) / perNotch));
        const at = this.pointAt(w, e);
        this.push({ kind: Kind.MouseWheel, window: w.id, x: at.x, y: at.y, wheel: (e.deltaY < 0 ? 1 : -1) * notches * 120 });
      }, { passive: false });
      canvas.addEventListener('contextmenu', (e) => e.preventDefault());
    }

    // Dragging a caption moves its window.
    listenToCaption(w, caption) {
      caption.addEventListener('pointerdown', (e) => {
        e.preventDefault();
        this.userGesture();
        this.raise(w);
        this.activate(w);
        if (e.button !== 0)
          return;
        caption.setPointerCapture(e.pointerId);
        w.dragging = { x: e.clientX, y: e.clientY, left: w.left, top: w.top };
      });
      caption.addEventListener('pointermove', (e) => {
        if (!w.dragging)
          return;
        const ratio = window.devicePixelRatio || 1;
        const dx = Math.round(((e.clientX - w.dragging.x) * ratio) / this.scale);
        const dy = Math.round(((e.clientY - w.dragging.y) * ratio) / this.scale);
        this.moveTo(w, w.dragging.left + dx, Math.max(CAPTION + BORDER, w.dragging.top + dy));
      });
      const end = () => { w.dragging = null; };
      caption.addEventListener('pointerup', end);
      caption.addEventListener('pointercancel', end);
    }

    key(e, down) {
      const vk = virtualKey(e);
      if (vk === 0 || this.state !== 'running')
        return;
      if (down)
        this.userGesture();
      if (takenFromBrowser(e, vk))
        e.preventDefault();
      if (down)
        this.keysDown.add(vk);
      else
        this.keysDown.delete(vk);
      const w = this.active;
      if (!w)
        return;
      const event = { kind: down ? Kind.KeyDown : Kind.KeyUp, window: w.id, vk, repeat: down && e.repeat };
      if (down && isPaste(e, vk)) {
        // The text comes with the paste event that follows; the key waits for it.
        this.heldPaste = event;
        setTimeout(() => this.releasePaste(), 100);
        return;
      }
      if (down)
        this.copied = null;
      this.push(event);
      // Space's text, whose browser action (scrolling) the page keeps from happening.
      if (down && vk === VK.SPACE && !e.ctrlKey && !e.altKey && !e.metaKey)
        this.push({ kind: Kind.Text, window: w.id, text: ' ' });
    }

    releasePaste() {
      const event = this.heldPaste;
      this.heldPaste = null;
      if (event)
        this.push(event);
    }

    // What the hidden field took: the typed text, dead keys and accents composed by the browser.
    takeText() {
      const text = this.field.value.replace(/[\u0000-\u001f\u007f]/g, '');
      this.field.value = '';
      if (text && this.active)
        this.push({ kind: Kind.Text, window: this.active.id, text });
    }

    listen() {
      document.addEventListener('keydown', (e) => this.key(e, true), true);
      document.addEventListener('keyup', (e) => this.key(e, false), true);
      this.field.addEventListener('input', (e) => { if (!e.isComposing) this.takeText(); });
      this.field.addEventListener('compositionend', () => this.takeText());
      document.addEventListener('copy', (e) => this.copy(e));
      document.addEventListener('cut', (e) => this.copy(e));
      document.addEventListener('paste', (e) => {
        e.preventDefault();
        this.clipboard = (e.clipboardData.getData('text/plain') || '').replace(/\r\n?/g, '\n');
        this.releasePaste();
      });
      window.addEventListener('blur', () => {
        this.keysDown.clear();
        if (this.active)
          this.push({ kind: Kind.FocusLost, window: this.active.id });
      });
      window.addEventListener('focus', () => {
        this.field.focus({ preventScroll: true });
        if (this.active)
          this.push({ kind: Kind.FocusGained, window: this.active.id });
      });
      window.addEventListener('resize', () => this.relayout());
      document.getElementById('vn-again').addEventListener('click', () => location.reload());
      this.field.focus({ preventScroll: true });
    }

    copy(e) {
      if (this.copied === null)
        return;
      e.clipboardData.setData('text/plain', this.copied);
      e.preventDefault();
      this.copied = null;
    }

    clipboardText() {
      return this.clipboard;
    }

    // The program copied: the copy event of the shortcut being handled takes it; copying from a menu
    // goes through the asynchronous clipboard, where the browser allows it.
    setClipboardText(text) {
      this.clipboard = text;
      this.copied = text;
      if (navigator.clipboard && navigator.clipboard.writeText)
        navigator.clipboard.writeText(text).catch(() => {});
    }

    modifierHeld(vk) {
      return !document.hasFocus() || this.keysDown.has(vk);
    }

    // ---- Sound, gamepads, addresses -------------------------------------------------------------

    // Browsers start sound only after the player's first click or key.
    userGesture() {
      const Context = window.AudioContext || window.webkitAudioContext;
      if (!this.audio && Context)
        this.audio = new Context();
      if (this.audio && this.audio.state === 'suspended')
        this.audio.resume();
    }

    play(samples, rate, channels) {
      if (!(window.AudioContext || window.webkitAudioContext))
        return false;
      this.stopSound();
      if (!this.audio || channels < 1)
        return true;
      const frames = Math.floor(samples.length / channels);
      if (frames === 0)
        return true;
      const buffer = this.audio.createBuffer(channels, frames, rate);
      for (let c = 0; c < channels; ++c) {
        const out = buffer.getChannelData(c);
        for (let i = 0; i < frames; ++i)
          out[i] = samples[i * channels + c] / 32768;
      }
      const source = this.audio.createBufferSource();
      source.buffer = buffer;
      source.connect(this.audio.destination);
      source.onended = () => { if (this.source === source) this.source = null; };
      source.start();
      this.source = source;
      return true;
    }

    stopSound() {
      if (this.source) {
        this.source.onended = null;
        try { this.source.stop(); } catch (error) { /* already ended */ }
        this.source = null;
      }
    }

    gamepadSlots() {
      return navigator.getGamepads ? 4 : 0;
    }

    // A pad as the program reads a joystick: axes 0..65535, a D-pad pushing them to their ends,
    // button n as bit n; a pad of the standard layout numbered as the desktop numbers a controller.
    gamepad(slot) {
      const pads = navigator.getGamepads ? navigator.getGamepads() : [];
      const pad = pads[slot];
      if (!pad || !pad.connected)
        return null;
      const axis = (v) => Math.max(0, Math.min(65535, Math.round(((v || 0) + 1) * 32767.5)));
      const pressed = (i) => !!(pad.buttons[i] && pad.buttons[i].pressed);
      const out = { name: pad.id, x: axis(pad.axes[0]), y: axis(pad.axes[1]), z: 32767, buttons: 0, axes: 2, buttonCount: 0 };
      if (pad.mapping === 'standard') {
        const trigger = (i) => (pad.buttons[i] ? pad.buttons[i].value : 0);
        out.z = Math.max(0, Math.min(65535, Math.round(32767 + (trigger(6) - trigger(7)) * 32767)));
        if (pressed(14)) out.x = 0; else if (pressed(15)) out.x = 65535;
        if (pressed(12)) out.y = 0; else if (pressed(13)) out.y = 65535;
        [0, 1, 2, 3, 4, 5, 8, 9, 10, 11, 16].forEach((b, bit) => { if (pressed(b)) out.buttons |= 1 << bit; });
        out.axes = 3;
        out.buttonCount = 11;
      } else {
        if (pad.axes.length > 2) {
          out.z = axis(pad.axes[2]);
          out.axes = 3;
        }
        out.buttonCount = Math.min(32, pad.buttons.length);
        for (let b = 0; b < out.buttonCount; ++b) {
          if (pressed(b)) out.buttons |= 1 << b;
        }
      }
      out.buttons >>>= 0;
      return out;
    }

    // Web addresses open in a new tab; a mail address goes to the browser's mail handler.
    openUrl(url) {
      if (/^mailto:/i.test(url)) {
        const link = document.createElement('a');
        link.href = url;
        link.click();
        return true;
      }
      if (!/^https?:/i.test(url))
        return false;
      window.open(url, '_blank', 'noopener,noreferrer');
      return true;
    }

    // ---- The program's life -----------------------------------------------------------------------

    started() {
      this.state = 'running';
      this.startedAt = performance.now();
    }

    ended() {
      this.state = 'ended';
      this.sleeper = null;
      clearTimeout(this.timer);
      this.stopSound();
      this.desktop.hidden = true;
      document.getElementById('vn-loading').hidden = true;
      document.getElementById('vn-ended').hidden = false;
      document.getElementById('vn-again').focus();
    }

    // Emscripten's module settings for varnocle.js.
    module() {
      return {
        preRun: [],
        onRuntimeInitialized: () => this.started(),
        onExit: () => this.ended(),
        onAbort: () => this.ended(),
      };
    }
  }

  const host = new Host();
  globalThis.varnocleHost = host;
  globalThis.Module = host.module();
  globalThis.varnocle = {
    get state() { return host.state; },
    get scale() { return host.scale; },
    get firstFrameAt() { return host.firstFrameAt; },
    get startedAt() { return host.startedAt; },
    get screen() { return host.screenSize(); },
    windows() {
      return host.order.map((w) => ({
        id: w.id, title: w.title, shown: w.shown, element: w.element, canvas: w.canvas,
        left: w.left, top: w.top, width: w.width, height: w.height,
      }));
    },
  };
})();
