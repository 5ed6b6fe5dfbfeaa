// Checks that every part of the site arrived and works, and writes what it
// found into #results for the test to read from the page.
import { blob, blobHash } from "./big.js";

function fnv1a(text) {
  let hash = 0x811c9dc5;
  for (let i = 0; i < text.length; i++) {
    hash ^= text.charCodeAt(i);
    hash = Math.imul(hash, 0x01000193) >>> 0;
  }
  return hash;
}

async function imageDecodes(id) {
  const image = document.getElementById(id);
  try {
    await image.decode();
    return image.naturalWidth > 0;
  } catch (error) {
    return false;
  }
}

function frameLoaded(frame) {
  return new Promise((resolve) => {
    if (frame.contentDocument && frame.contentDocument.readyState === "complete") resolve();
    else frame.addEventListener("load", () => resolve(), { once: true });
  });
}

async function check() {
  const found = [];
  const say = (name, ok) => found.push(name + ": " + (ok ? "ok" : "FAILED"));

  say("module", true);
  say("big script", blob.length > 40000 && fnv1a(blob) === blobHash);

  const heading = getComputedStyle(document.getElementById("heading"));
  const level = document.getElementById("level").getBoundingClientRect().width;
  say("style", heading.color === "rgb(12, 34, 56)" && level === 100);

  say("svg image", await imageDecodes("logo"));
  say("png image", await imageDecodes("dot"));

  const response = await fetch("data/info.json");
  const info = await response.json();
  say("json", info.sensor === "\u6e29\u6e7f\u5ea6\u30bb\u30f3\u30b5\u30fc" && info.history.length === 3);

  const japanese = document.getElementById("japanese").textContent;
  say("japanese", japanese === "\u4eca\u65e5\u306e\u6c17\u6e29\u306f\u4e8c\u5341\u4e09\u5ea6\u3067\u3059\u3002");

  const frame = document.getElementById("legacy");
  await frameLoaded(frame);
  const legacy = frame.contentDocument.getElementById("text").textContent;
  say("shift_jis page", legacy === "\u53e4\u3044\u6a5f\u68b0\u306e\u30da\u30fc\u30b8\u3067\u3059\u3002");

  document.getElementById("results").textContent = found.join("\n");
}

check().catch((error) => {
  document.getElementById("results").textContent = "error: " + error;
});
