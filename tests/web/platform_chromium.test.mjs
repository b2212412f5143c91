// SCORM packages under a stand-in platform, and the Kolibri app, in chromium.
import { platformTests } from "./platform_suite.mjs";

platformTests("chromium");
