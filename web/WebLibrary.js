// JavaScript the page's C++ needs from emscripten's library. SDL2's audio
// calls autoResumeAudioContext and dynCall from its inline JavaScript, which
// the linker does not see; depending on them here keeps them in.
mergeInto(LibraryManager.library, {
  slidehaul_keep_audio_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  slidehaul_keep_audio_helpers: function() {}
});
