// The page in Firefox ESR, driven by puppeteer-core over WebDriver BiDi.
import { engineTests } from "./engine_suite.mjs";

engineTests("firefox");
