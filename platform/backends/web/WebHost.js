// The web backend's calls into the page, as an Emscripten JS library: each function unpacks its
// arguments from the program's memory and hands them to the page's host (page/varnocle-page.js,
// `globalThis.varnocleHost`), which owns the page's windows and input. Only varnocle_web_wait
// suspends the program (Asyncify): it resumes it when host input arrives or the deadline passes.
mergeInto(LibraryManager.library, {
  varnocle_web_create: function(id, flags, owner, left, top, right, bottom) {
    varnocleHost.createWindow(id, flags, owner, left, top, right - left, bottom - top);
  },
  varnocle_web_destroy: function(id) { varnocleHost.destroyWindow(id); },
  varnocle_web_show: function(id, show, activate) { varnocleHost.showWindow(id, !!show, !!activate); },
  varnocle_web_set_rect: function(id, left, top, right, bottom) {
    varnocleHost.placeWindow(id, left, top, right - left, bottom - top);
  },
  varnocle_web_set_title: function(id, title) { varnocleHost.setTitle(id, UTF8ToString(title)); },
  varnocle_web_raise: function(id) { varnocleHost.raiseWindow(id); },
  varnocle_web_set_flags: function(id, flags) { varnocleHost.setFlags(id, flags); },
  varnocle_web_set_icon: function(id, width, height, argb) {
    varnocleHost.setIcon(id, width, height, HEAPU32.subarray(argb >> 2, (argb >> 2) + width * height));
  },
  // `rects` holds `count` rectangles as left, top, right, bottom (int32 each).
  varnocle_web_present: function(id, pixels, width, height, rects, count) {
    varnocleHost.present(id, HEAPU32.subarray(pixels >> 2, (pixels >> 2) + width * height), width, height,
                         HEAP32.subarray(rects >> 2, (rects >> 2) + 4 * count));
  },
  varnocle_web_wait: function(milliseconds) {
    return Asyncify.handleSleep(function(wakeUp) { varnocleHost.sleep(milliseconds, wakeUp); });
  },
  // Fills the event record at `record` (see WebBackend.h) with the oldest input; 0 when none waits.
  varnocle_web_next_event: function(record, textCapacity) {
    return varnocleHost.nextEvent(HEAP32.subarray(record >> 2, (record >> 2) + 11),
                                  HEAPU16.subarray((record >> 1) + 22, (record >> 1) + 22 + textCapacity));
  },
  varnocle_web_screen_size: function(size) {
    var screen = varnocleHost.screenSize();
    HEAP32[size >> 2] = screen.width;
    HEAP32[(size >> 2) + 1] = screen.height;
  },
  varnocle_web_set_cursor: function(kind) { varnocleHost.setCursor(kind); },
  varnocle_web_play: function(samples, count, rate, channels) {
    return varnocleHost.play(HEAP16.subarray(samples >> 1, (samples >> 1) + count), rate, channels) ? 1 : 0;
  },
  varnocle_web_stop: function() { varnocleHost.stopSound(); },
  varnocle_web_gamepad_slots: function() { return varnocleHost.gamepadSlots(); },
  // Fills x, y, z, buttons, axes, button count (uint32 each) at `state` and the pad's name (UTF-8,
  // at most `nameCapacity` bytes with its end) at `name`; 0 when no pad is at `slot`.
  varnocle_web_gamepad: function(slot, state, name, nameCapacity) {
    var pad = varnocleHost.gamepad(slot);
    if (!pad)
      return 0;
    HEAPU32.set([pad.x, pad.y, pad.z, pad.buttons, pad.axes, pad.buttonCount], state >> 2);
    stringToUTF8(pad.name, name, nameCapacity);
    return 1;
  },
  varnocle_web_open_url: function(url) { return varnocleHost.openUrl(UTF8ToString(url)) ? 1 : 0; },
  // The clipboard's text as UTF-8 in memory the caller frees.
  varnocle_web_clipboard_text: function() {
    var text = varnocleHost.clipboardText();
    var size = lengthBytesUTF8(text) + 1;
    var copy = _malloc(size);
    if (copy)
      stringToUTF8(text, copy, size);
    return copy;
  },
  varnocle_web_set_clipboard_text: function(text) { varnocleHost.setClipboardText(UTF8ToString(text)); },
  varnocle_web_modifier_held: function(vk) { return varnocleHost.modifierHeld(vk) ? 1 : 0; },
  varnocle_web_ended: function() { varnocleHost.ended(); },
});
