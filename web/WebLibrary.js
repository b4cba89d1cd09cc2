// JavaScript the page's C++ needs from emscripten's library. SDL2's audio
// calls autoResumeAudioContext and dynCall from its inline JavaScript, which
// the linker does not see; depending on them here keeps them in.
mergeInto(LibraryManager.library, {
  slidehaul_keep_audio_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  slidehaul_keep_audio_helpers: function() {},

  // The drawing buffer follows the device's pixel ratio up to 2: above that
  // a phone fills more than twice the pixels of ratio 2 for a picture the
  // eye can hardly tell apart. SDL sizes the canvas by this ratio, and the
  // display density (platform/device) is read from it too, so what is sized
  // in millimetres keeps its size in the capped buffer.
  emscripten_get_device_pixel_ratio: function() {
    var ratio = (typeof devicePixelRatio == 'number' && devicePixelRatio) || 1.0;
    return Math.min(ratio, 2.0);
  }
});
