// A program of the web build run under node sees the process's environment through getenv, as a
// desktop program does (emscripten's getenv starts from its own small set).
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  if (typeof process === 'undefined' || !process.env) return;
  for (var name in process.env) ENV[name] = process.env[name];
});
