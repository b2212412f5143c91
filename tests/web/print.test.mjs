// The report on paper: quillabee-report's page printed by Chromium to PDF at A4 and Letter.
// Each pupil starts a page of their own, and a table that runs on to another page has its
// header row there again.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { writeFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { after, before, describe, test } from "node:test";
import { pathToFileURL } from "node:url";
import { headlessProgram, openBrowser, temporaryFolder } from "./support.mjs";

const reportProgram = process.env.QUILLABEE_REPORT ?? join(dirname(headlessProgram), "quillabee-report");
const folder = temporaryFolder("quillabee-print-");
const pad = number => String(number).padStart(2, "0");

// A pupil's results: `tests` final tests on days one after another, of words word01, word02, ...
// (ten new words each test), the first word of each test missed.
function results(name, tests) {
  let csv = "ended,name,mode,test,place,word,typed,result,list\r\n";
  for (let t = 0; t < tests; ++t) {
    for (let place = 1; place <= 10; ++place) {
      const word = `word${pad(t * 10 + place)}`;
      const typed = place === 1 ? "wrd" : word;
      csv += `2027-01-${pad(t + 1)}T17:01:27+00:00,${name},final,1,${place},${word},${typed},${typed === word ? "right" : "wrong"},\r\n`;
    }
  }
  return csv;
}

let browser;
before(async () => { browser = await openBrowser(); });
after(async () => { await browser?.close(); });

// The text of each page of a PDF, as pdftotext lays it out.
function pagesOf(pdf) {
  const count = Number(/^Pages:\s+(\d+)/m.exec(execFileSync("pdfinfo", [pdf], { encoding: "utf8" }))[1]);
  const pages = [];
  for (let k = 1; k <= count; ++k) {
    pages.push(execFileSync("pdftotext", ["-layout", "-f", String(k), "-l", String(k), pdf, "-"], { encoding: "utf8" }));
  }
  return pages;
}

const tableHeaders = [/word\s+missed\s+asked\s+in practice\s+typed instead/, /word\s+last tries, oldest first\s+right\s+box/,
                      /#\s+word\s+typed/, /pupil\s+tests\s+last test\s+last score/];

describe("the printed report", () => {
  for (const format of ["A4", "Letter"]) {
    test(`on ${format}: each pupil starts a page and every table page has its header`, async () => {
      // Three pupils: one with 90 words, whose history runs over pages; two with ten.
      const files = [["ann.csv", results("Ann", 9)], ["ben.csv", results("Ben", 1)], ["cy.csv", results("Cy", 1)]];
      for (const [name, text] of files) writeFileSync(join(folder, name), text);
      const report = join(folder, "report.html");
      execFileSync(reportProgram, [...files.map(([name]) => join(folder, name)), "--out", report, "--date", "2027-01-12"],
                   { stdio: "ignore" });
      const page = await browser.browser.newPage();
      await page.goto(pathToFileURL(report).href);
      const pdf = join(folder, `report-${format}.pdf`);
      await page.pdf({ path: pdf, format });
      await page.close();
      const pages = pagesOf(pdf);
      assert.ok(pages.length >= 5, `${pages.length} pages`);

      // The class view first; then each pupil's name is the first line of a page.
      const firstLine = text => text.split("\n").find(line => line.trim() !== "")?.trim() ?? "";
      assert.equal(firstLine(pages[0]), "Spelling results");
      for (const name of ["Ann", "Ben", "Cy"]) {
        const starts = pages.filter(text => firstLine(text) === name).length;
        assert.equal(starts, 1, `${name} starts ${starts} pages`);
      }
      // A page with a table's rows (its words) has a table header above the first of them.
      for (const [k, text] of pages.entries()) {
        const lines = text.split("\n");
        const firstRow = lines.findIndex(line => /^\s*(\d+\s+)?word\d\d\b/.test(line));
        if (firstRow < 0) continue;
        const above = lines.slice(0, firstRow).join("\n");
        assert.ok(tableHeaders.some(header => header.test(above)), `page ${k + 1} of ${format} has rows without a header:\n${text}`);
      }
    });
  }
});
