// Once the page and everything it loads have arrived, writes what it found
// into #results for the test to read from the page.
window.addEventListener("load", () => {
  const heading = getComputedStyle(document.getElementById("heading")).color;
  const picture = document.getElementById("picture");
  document.getElementById("results").textContent = [
    "script: ok",
    "style: " + (heading === "rgb(12, 34, 56)" ? "ok" : heading),
    "image: " + (picture.complete && picture.naturalWidth > 0 ? "ok" : "missing"),
  ].join("\n");
});
