// The page around the PC: its canvas, the page's mouse and keyboard, drive C: in the
// browser's storage, downloads, the display control and the hooks the tests drive.
// The program's host calls in through VormelPage (page_bridge.js).
'use strict';

var VormelPage = (function () {
  const params = new URLSearchParams(location.search);
  const testMode = params.has('test'); // no stored drive, no samples, runs come from tests
  const useLock = params.get('lock') !== '0';
  const driveC = '/vormel/c';
  const samples = '/vormel/samples';
  const recording = '/vormel/session.script';

  const canvas = document.getElementById('canvas');
  const context = canvas.getContext('2d');
  const displayControl = document.getElementById('display');
  const restartButton = document.getElementById('restart');
  const statusLine = document.getElementById('status');
  const driveList = document.getElementById('drive');
  const messages = document.getElementById('messages');

  // The texts the host takes: start arguments, a script, input lines.
  const texts = ['', ''];
  let inputLines = [];
  let startWaker = null;
  let pendingStart = null;
  let running = false;
  let runWaiters = [];
  let runStarted = 0;
  let lastRunTime = 0; // milliseconds from the start of the last run to its end
  let inputWaker = null;
  let inputTimer = 0;
  let waitingSince = 0; // since when the program has waited with no input and no new picture
  let pendingFrame = null;
  let frameRequested = false;
  let locked = false;
  let scale = 1;
  let motionRemainder = [0, 0];
  let driveSignature = '';
  let lastDriveCheck = 0;
  let driveMayHaveChanged = true;
  let syncing = false;
  let syncAgain = false;

  // Zero-delay returns to the browser: a message, unlike a timer, is not held back
  // when it is asked for again and again.
  const soonChannel = new MessageChannel();
  const soonCallbacks = [];
  soonChannel.port1.onmessage = function () {
    const callback = soonCallbacks.shift();
    if (callback) callback();
  };

  function argumentsFor(display) {
    if (display === 'vesa') return ['--display=vesa'];
    if (display.startsWith('pgl-')) return ['--display=pgl', '--pgl-board=' + display.slice(4)];
    return ['--display=tiga'];
  }

  function displayFromUrl() {
    const display = params.get('display') || 'tiga';
    if (display === 'pgl') return 'pgl-' + (params.get('board') || '2');
    return display;
  }

  function setStatus(text) {
    statusLine.textContent = text;
  }

  function appendMessage(line) {
    messages.textContent += line + '\n';
    const lines = messages.textContent.split('\n');
    if (lines.length > 300) messages.textContent = lines.slice(-300).join('\n');
    messages.scrollTop = messages.scrollHeight;
  }

  // ---- runs ----

  function requestRun(args, script) {
    pendingStart = { args: args, script: script || '' };
    const finished = new Promise(function (resolve) {
      pendingStart.resolve = resolve;
    });
    if (running) {
      queueInput('q');
    } else if (startWaker) {
      startPending();
    }
    return finished;
  }

  function startPending() {
    const start = pendingStart;
    pendingStart = null;
    texts[0] = start.args.join('\n');
    texts[1] = start.script;
    inputLines = [];
    running = true;
    runWaiters.push(start.resolve);
    runStarted = performance.now();
    driveMayHaveChanged = true;
    restartButton.textContent = 'Restart';
    setStatus('running');
    const wake = startWaker;
    startWaker = null;
    wake();
  }

  function wakeForInput() {
    if (inputTimer) clearTimeout(inputTimer);
    inputTimer = 0;
    const wake = inputWaker;
    inputWaker = null;
    if (wake) wake();
  }

  function queueInput(line) {
    if (!running) return;
    waitingSince = 0;
    const last = inputLines.length - 1;
    if (last >= 0 && line[0] === 'p' && inputLines[last][0] === 'p') {
      inputLines[last] = line; // where the pointer is now is all that counts
    } else if (last >= 0 && line[0] === 'm' && inputLines[last][0] === 'm') {
      const a = inputLines[last].split(' ');
      const b = line.split(' ');
      inputLines[last] = 'm ' + (+a[1] + +b[1]) + ' ' + (+a[2] + +b[2]);
    } else {
      inputLines.push(line);
    }
    if (inputWaker) {
      wakeForInput();
    }
  }

  // ---- the picture ----

  function fit(width, height) {
    const besideRoom = window.innerWidth - 320;
    const across = besideRoom >= width ? besideRoom : window.innerWidth - 20;
    const down = window.innerHeight - 60;
    scale = Math.max(1, Math.floor(Math.min(across / width, down / height)));
    canvas.style.width = width * scale + 'px';
    canvas.style.height = height * scale + 'px';
  }

  function drawPending() {
    frameRequested = false;
    const frame = pendingFrame;
    if (!frame) return;
    pendingFrame = null;
    if (canvas.width !== frame.width || canvas.height !== frame.height) {
      canvas.width = frame.width;
      canvas.height = frame.height;
      fit(frame.width, frame.height);
    }
    const pixels = new Uint8ClampedArray(frame.rgba.buffer, frame.rgba.byteOffset, frame.rgba.length);
    context.putImageData(new ImageData(pixels, frame.width, frame.height), 0, 0);
    if (window.vormelFirstFrame === undefined) window.vormelFirstFrame = performance.now();
  }

  window.addEventListener('resize', function () {
    fit(canvas.width, canvas.height);
  });

  // ---- mouse and keyboard ----

  function pointerAt(event) {
    const box = canvas.getBoundingClientRect();
    const x = Math.floor(((event.clientX - box.left) * canvas.width) / box.width);
    const y = Math.floor(((event.clientY - box.top) * canvas.height) / box.height);
    queueInput(
      'p ' + Math.min(Math.max(x, 0), canvas.width - 1) + ' ' + Math.min(Math.max(y, 0), canvas.height - 1),
    );
  }

  function buttonName(event) {
    return event.button === 0 ? 'L' : event.button === 2 ? 'R' : null;
  }

  canvas.addEventListener('mousedown', function (event) {
    event.preventDefault();
    canvas.focus();
    if (event.button === 1) {
      if (locked) document.exitPointerLock();
      return;
    }
    const name = buttonName(event);
    if (!name) return;
    if (!locked) {
      pointerAt(event);
      if (useLock && canvas.requestPointerLock) {
        try {
          const asked = canvas.requestPointerLock();
          if (asked && asked.catch) asked.catch(function () {});
        } catch (refused) {
          // The page goes on without the lock: the pointer's moves become counts.
        }
      }
    }
    queueInput('b ' + name + ' 1');
  });
  window.addEventListener('mouseup', function (event) {
    const name = buttonName(event);
    if (name) queueInput('b ' + name + ' 0');
  });
  canvas.addEventListener('contextmenu', function (event) {
    event.preventDefault();
  });
  window.addEventListener('mousemove', function (event) {
    if (locked) {
      // One count per PC pixel: at scale s it takes s page pixels.
      motionRemainder[0] += event.movementX;
      motionRemainder[1] += event.movementY;
      const counts = motionRemainder.map(function (r) {
        return Math.trunc(r / scale);
      });
      motionRemainder = motionRemainder.map(function (r, i) {
        return r - counts[i] * scale;
      });
      if (counts[0] || counts[1]) queueInput('m ' + counts[0] + ' ' + counts[1]);
    } else if (event.target === canvas) {
      pointerAt(event);
    }
  });
  document.addEventListener('pointerlockchange', function () {
    const now = document.pointerLockElement === canvas;
    if (locked && !now) queueInput('r'); // buttons held when the mouse leaves are let go
    locked = now;
    motionRemainder = [0, 0];
    canvas.classList.toggle('follow', !locked);
  });
  canvas.classList.add('follow');

  const keyNames = {
    Enter: 'Enter',
    Backspace: 'Backspace',
    Escape: 'Esc',
    Tab: 'Tab',
    ArrowUp: 'Up',
    ArrowDown: 'Down',
    ArrowLeft: 'Left',
    ArrowRight: 'Right',
    Home: 'Home',
    End: 'End',
    PageUp: 'PgUp',
    PageDown: 'PgDn',
    Insert: 'Ins',
    Delete: 'Del',
    ' ': 'Space',
  };

  window.addEventListener('keydown', function (event) {
    const target = event.target;
    if (target !== canvas && target !== document.body) return;
    if (event.ctrlKey && event.key === 'F10') {
      if (locked) document.exitPointerLock();
      event.preventDefault();
      return;
    }
    let line = null;
    if (event.key === 'Tab' && event.shiftKey) {
      line = 'k Shift+Tab';
    } else if (/^F([1-9]|1[0-2])$/.test(event.key)) {
      line = 'k ' + event.key;
    } else if (keyNames[event.key]) {
      line = 'k ' + keyNames[event.key];
    } else if (event.ctrlKey && /^[a-zA-Z]$/.test(event.key)) {
      line = 'k Ctrl+' + event.key.toUpperCase();
    } else if (!event.ctrlKey && !event.altKey && !event.metaKey && event.key.length === 1) {
      const code = event.key.charCodeAt(0);
      if (code < 0x80) line = 'c ' + code;
    }
    if (line) {
      event.preventDefault();
      queueInput(line);
    }
  });

  // ---- drive C: ----

  function driveFiles() {
    const files = [];
    for (const name of FS.readdir(driveC)) {
      if (name === '.' || name === '..') continue;
      const stat = FS.stat(driveC + '/' + name);
      if (FS.isFile(stat.mode)) files.push({ name: name, size: stat.size, time: +stat.mtime });
    }
    files.sort(function (a, b) {
      return b.time - a.time || a.name.localeCompare(b.name);
    });
    return files;
  }

  function download(name, bytes) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes]));
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () {
      URL.revokeObjectURL(link.href);
    }, 10000);
  }

  function keepDrive() {
    if (testMode) return;
    if (syncing) {
      syncAgain = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, function () {
      syncing = false;
      if (syncAgain) {
        syncAgain = false;
        keepDrive();
      }
    });
  }

  // Lists C: when it changed; what changed is kept in the browser's storage.
  function checkDrive() {
    lastDriveCheck = performance.now();
    driveMayHaveChanged = false;
    const files = driveFiles();
    const signature = JSON.stringify(files);
    if (signature === driveSignature) return;
    const first = driveSignature === '';
    driveSignature = signature;
    driveList.textContent = '';
    for (const file of files) {
      const item = document.createElement('li');
      const link = document.createElement('a');
      link.href = '#';
      link.textContent = file.name;
      link.title = 'download ' + file.name;
      link.addEventListener('click', function (event) {
        event.preventDefault();
        download(file.name, FS.readFile(driveC + '/' + file.name));
      });
      item.appendChild(link);
      item.appendChild(document.createTextNode(' ' + file.size + ' bytes'));
      driveList.appendChild(item);
    }
    if (!first) keepDrive();
  }

  function putOnDrive(name, bytes) {
    const safe = name.replace(/[\/\\]/g, '_');
    FS.writeFile(driveC + '/' + safe, bytes);
  }

  function addFiles(list) {
    return Promise.all(
      Array.from(list).map(function (file) {
        return file.arrayBuffer().then(function (buffer) {
          putOnDrive(file.name, new Uint8Array(buffer));
        });
      }),
    ).then(checkDrive);
  }

  document.getElementById('pick').addEventListener('change', function (event) {
    addFiles(event.target.files);
    event.target.value = '';
  });
  document.body.addEventListener('dragover', function (event) {
    event.preventDefault();
    document.body.classList.add('dropping');
  });
  document.body.addEventListener('dragleave', function () {
    document.body.classList.remove('dropping');
  });
  document.body.addEventListener('drop', function (event) {
    event.preventDefault();
    document.body.classList.remove('dropping');
    if (event.dataTransfer && event.dataTransfer.files) addFiles(event.dataTransfer.files);
  });

  function sessionScript() {
    let text = '';
    try {
      text = FS.readFile(recording, { encoding: 'utf8' });
    } catch (none) {
      return '';
    }
    return text.endsWith('\n') ? text : text + '\n';
  }

  document.getElementById('session').addEventListener('click', function () {
    const text = sessionScript();
    if (text) download('session.txt', new TextEncoder().encode(text));
  });

  // ---- controls ----

  displayControl.value = displayFromUrl();
  displayControl.addEventListener('change', function () {
    const display = displayControl.value;
    const url = new URL(location.href);
    url.searchParams.delete('board');
    if (display.startsWith('pgl-')) {
      url.searchParams.set('display', 'pgl');
      url.searchParams.set('board', display.slice(4));
    } else {
      url.searchParams.set('display', display);
    }
    history.replaceState(null, '', url);
    requestRun(argumentsFor(display));
  });
  restartButton.addEventListener('click', function () {
    requestRun(argumentsFor(displayControl.value));
  });

  // ---- the program's side ----

  window.Module = {
    preRun: [
      function () {
        for (const folder of ['/vormel', driveC]) {
          if (!FS.analyzePath(folder).exists) FS.mkdir(folder);
        }
        if (testMode) return;
        FS.mount(IDBFS, {}, driveC);
        addRunDependency('vormel-drive');
        FS.syncfs(true, function () {
          // A first visit finds C: empty and gets the samples.
          if (driveFiles().length === 0) {
            for (const name of FS.readdir(samples)) {
              if (name !== '.' && name !== '..') {
                FS.writeFile(driveC + '/' + name, FS.readFile(samples + '/' + name));
              }
            }
            keepDrive();
          }
          removeRunDependency('vormel-drive');
        });
      },
    ],
    print: function (line) {
      appendMessage(line);
    },
    printErr: function (line) {
      appendMessage(line);
    },
    onAbort: function (what) {
      setStatus('VORMEL stopped: ' + what);
    },
  };

  if (!testMode) requestRun(argumentsFor(displayControl.value));

  window.vormelTest = {
    // Runs the program afresh with C: holding exactly `files` (name: bytes as an array);
    // resolves with the exit status once the run has ended and its screen is drawn.
    run: function (args, script, files) {
      return new Promise(function (resolve) {
        const go = function () {
          for (const file of driveFiles()) FS.unlink(driveC + '/' + file.name);
          for (const name of Object.keys(files || {})) putOnDrive(name, new Uint8Array(files[name]));
          requestRun(args, script).then(resolve);
        };
        if (startWaker || running) go();
        else startedOnce.then(go);
      });
    },
    session: sessionScript,
    // Whether drive C: is being written to the browser's storage.
    storing: function () {
      return syncing;
    },
    lastRunTime: function () {
      return lastRunTime;
    },
    stop: function () {
      queueInput('q');
    },
    running: function () {
      return running;
    },
    // How long the program has been waiting for input with nothing left to draw, in
    // milliseconds; 0 while it works.
    quietFor: function () {
      if (!running || !inputWaker || pendingFrame || inputLines.length) return 0;
      return performance.now() - waitingSince;
    },
  };
  let markStarted;
  const startedOnce = new Promise(function (resolve) {
    markStarted = resolve;
  });

  return {
    whenStartWanted: function (wake) {
      startWaker = wake;
      markStarted();
      if (pendingStart) startPending();
    },
    soon: function (wake) {
      soonCallbacks.push(wake);
      soonChannel.port2.postMessage(0);
    },
    whenInputOrAfter: function (milliseconds, wake) {
      // Only the program's answer to input, which shows on the picture, changes the drive:
      // a wait that follows neither leaves the drive alone.
      if (driveMayHaveChanged && performance.now() - lastDriveCheck > 500) checkDrive();
      if (inputLines.length) {
        wake();
        return;
      }
      inputWaker = wake;
      if (!waitingSince) waitingSince = performance.now();
      inputTimer = setTimeout(wakeForInput, milliseconds);
    },
    textFor: function (channel) {
      if (channel === 2) return inputLines.length ? inputLines.join('\n') + '\n' : '';
      return texts[channel] || '';
    },
    textTaken: function (channel) {
      if (channel === 2) {
        if (inputLines.length) driveMayHaveChanged = true;
        inputLines = [];
      } else texts[channel] = '';
    },
    present: function (rgba, width, height) {
      waitingSince = 0;
      driveMayHaveChanged = true;
      pendingFrame = { rgba: rgba, width: width, height: height };
      if (!frameRequested) {
        frameRequested = true;
        requestAnimationFrame(drawPending);
      }
    },
    runEnded: function (status) {
      lastRunTime = performance.now() - runStarted;
      drawPending();
      running = false;
      inputLines = [];
      checkDrive();
      setStatus('VORMEL ended (exit status ' + status + ').');
      restartButton.textContent = 'Start again';
      const waiters = runWaiters;
      runWaiters = [];
      for (const resolve of waiters) resolve(status);
    },
  };
})();
