// The README's figures for the browser version are this build's: a change that makes the files
// larger or smaller fails here until scripts/update-readme-figures has written them anew.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { test } from "node:test";
import { measureSizes, withFigures } from "../../scripts/lib/readme_figures.mjs";
import { oneFile, site } from "./support.mjs";

test("the README states the sizes of the one file, the WebAssembly and the folder as built", () => {
  const readme = readFileSync(new URL("../../README.md", import.meta.url), "utf8");
  const sizes = measureSizes(site, oneFile);
  assert.ok(readme === withFigures(readme, sizes),
            `the README's figures are not the build's (one file: ${sizes.oneFile.bytes} bytes, ` +
            `${sizes.oneFile.gzipped} compressed): run scripts/update-readme-figures`);
});
