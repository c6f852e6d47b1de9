// The game's page: its data files travel inside the program, at /data.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () { ENV['OMBREL_DATA_DIR'] = '/data'; });
