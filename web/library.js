// JavaScript the game's module links in. SDL's audio and video backends call two of
// emscripten's library functions from their own JavaScript, which the linker cannot see:
// orin_web_library_deps names them (the platform layer calls it once).
mergeInto(LibraryManager.library, {
  orin_web_library_deps__deps: ['$autoResumeAudioContext', '$dynCall'],
  orin_web_library_deps: function () {},
});
