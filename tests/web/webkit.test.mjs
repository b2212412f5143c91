// The page in WebKitGTK, Safari's engine family: MiniBrowser driven by selenium-webdriver through
// WebKitWebDriver, on an Xvfb display of its own.
import { engineTests } from "./engine_suite.mjs";

engineTests("webkit");
