// The platform's side in the page: how texts cross between the program and
// the page, what the page tells of the program's start, and the stack
// frames the engine records.
//
// A library of the link (--js-library), as the widget set's are too:
// emscripten makes each function an import of the module, and the ones
// starting with $ helpers of them, which any library of the link may name
// in its __deps. The build minifies them with the Closure Compiler, which
// renames the properties it does not know: the engine's own, the page's
// settings, its data-* values and the newer properties are written as
// strings.

mergeInto(LibraryManager.library, {
  // The one decoder and encoder of every text that crosses. Texts cross
  // as UTF-8 bytes with their count, so that they arrive whole, whatever
  // characters they hold.
  $pageTexts: "{decoder: new TextDecoder(), encoder: new TextEncoder()}",

  // The program's text of `length` bytes at `pointer`.
  $pageText__deps: ['$pageTexts'],
  $pageText: function(pointer, length) {
    return pageTexts.decoder.decode(HEAPU8.subarray(pointer, pointer + length));
  },

  // Hands the program a text, as TextFromPage (PageText.h) asks for it:
  // writes its bytes to `buffer` when they fit in `capacity`, and returns
  // their count either way.
  $textToProgram__deps: ['$pageTexts'],
  $textToProgram: function(text, buffer, capacity) {
    const bytes = pageTexts.encoder.encode(String(text));
    if (bytes.length <= capacity) HEAPU8.set(bytes, buffer);
    return bytes.length;
  },

  // What the page tells of the program's start (CommandLine.cpp): 0 the
  // address of the WebAssembly module that the page loaded (the runtime's
  // wasmBinaryFile), in the browser the program's executable file, or
  // should a runtime name it otherwise, the page's own address; 1 the
  // query of the page's address.
  StartTextFromPage__deps: ['$textToProgram'],
  StartTextFromPage: function(which, buffer, capacity) {
    const file = typeof wasmBinaryFile == 'string' ? wasmBinaryFile : location.href;
    const text = which == 0 ? String(new URL(file, location.href)) : location.search;
    return textToProgram(text, buffer, capacity);
  },

  // What the engine said of each frame captured, by its offset.
  $stackFrameNotes: 'new Map()',

  // Writes the offsets of up to `capacity` WebAssembly frames of the
  // current stack to `addresses`, innermost first, and returns how many it
  // wrote: the frames below StackTrace::Capture's own, without the
  // `skipped` innermost of them. Capture's frame is the one named after it,
  // or where names tell that the optimizer merged it into its caller, none;
  // without names, the first. The runtime's trampolines for calls that may
  // throw (dynCall_...) are no frames of the program and are left out.
  // What the engine tells of each offset is noted in stackFrameNotes.
  CaptureModuleFrames__deps: ['$stackFrameNotes'],
  CaptureModuleFrames: function(addresses, capacity, skipped) {
    const savedLimit = Error['stackTraceLimit'];
    const savedPrepare = Error['prepareStackTrace'];
    Error['stackTraceLimit'] = capacity + skipped + 64;
    Error['prepareStackTrace'] = (error, sites) => sites;
    const sites = new Error().stack;
    Error['stackTraceLimit'] = savedLimit;
    Error['prepareStackTrace'] = savedPrepare;
    if (!Array.isArray(sites)) return 0;
    const frames = [];
    for (const site of sites) {
      const text = String(site);
      if (!text.includes('wasm-function[')) continue;
      const index = parseInt(text.slice(text.indexOf('wasm-function[') + 14), 10);
      const name = site['getFunctionName']() || (Module['functionNames'] && Module['functionNames'].get(index)) || '';
      if (name.startsWith('dynCall_')) continue;
      const start = site['getEnclosingColumnNumber'] ? site['getEnclosingColumnNumber']() - 1 : -1;
      frames.push({offset: site['getColumnNumber']() - 1, name, url: String(site['getFileName']() || ''), start});
    }
    const own = frames.findIndex((frame) => frame.name.includes('StackTrace::Capture'));
    const first = (own >= 0 ? own + 1 : frames.length && frames[0].name ? 0 : 1) + skipped;
    let count = 0;
    for (const frame of frames.slice(first, first + capacity)) {
      stackFrameNotes.set(frame.offset, frame);
      HEAPU32[(addresses >> 2) + count++] = frame.offset;
    }
    return count;
  },

  // What the engine said of the frame at `address`, as textToProgram
  // hands it: 0 its module's address, 1 its function's name; -1 for a
  // frame without a note.
  FrameNoteText__deps: ['$stackFrameNotes', '$textToProgram'],
  FrameNoteText: function(address, which, buffer, capacity) {
    const note = stackFrameNotes.get(address);
    if (!note) return -1;
    return textToProgram(which == 0 ? note.url : note.name, buffer, capacity);
  },

  // Where the frame's function begins in the module, or -1 when unknown.
  FrameNoteStart__deps: ['$stackFrameNotes'],
  FrameNoteStart: function(address) {
    const note = stackFrameNotes.get(address);
    return note ? note.start : -1;
  },
});
