// Runs before main in the programs Node runs (the stored-format and game tests, the build's
// tools): what the browser gives and SDL asks for, where Node lacks it.
if (typeof navigator === 'undefined') globalThis.navigator = { languages: [], userAgent: 'node' };
