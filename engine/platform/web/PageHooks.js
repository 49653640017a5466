// The game's calls to the page (engine/platform/web/BrowserGame.h), linked with --js-library.
mergeInto(LibraryManager.library, {
  // SDL's audio asks for these from the page's script: sound resumes at the first touch, click
  // or key, as browsers require.
  gemisles_page_shown__deps: ['$autoResumeAudioContext', '$dynCall'],
  gemisles_page_shown: function () {
    if (Module['onGameShown']) Module['onGameShown']();
  },
  gemisles_page_stopped: function (status) {
    if (Module['onGameStopped']) Module['onGameStopped'](status);
  },
});
