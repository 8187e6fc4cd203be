// The calls the page host makes into the page (page_bridge.h). The page's own script
// (page.js) defines VormelPage before the program's script loads.
mergeInto(LibraryManager.library, {
  pageAwaitStart: function () {
    return Asyncify.handleSleep(function (wakeUp) {
      VormelPage.whenStartWanted(wakeUp);
    });
  },
  pageYield: function () {
    return Asyncify.handleSleep(function (wakeUp) {
      VormelPage.soon(wakeUp);
    });
  },
  pageWaitForInput: function (milliseconds) {
    return Asyncify.handleSleep(function (wakeUp) {
      VormelPage.whenInputOrAfter(milliseconds, wakeUp);
    });
  },
  pageTakeText: function (channel, buffer, capacity) {
    var text = VormelPage.textFor(channel);
    var length = lengthBytesUTF8(text);
    if (capacity > length) {
      stringToUTF8(text, buffer, capacity);
      VormelPage.textTaken(channel);
    }
    return length;
  },
  pagePresent: function (rgba, width, height) {
    VormelPage.present(HEAPU8.slice(rgba, rgba + width * height * 4), width, height);
  },
  pageRunEnded: function (status) {
    VormelPage.runEnded(status);
  },
});
