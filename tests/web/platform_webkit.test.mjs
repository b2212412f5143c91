// SCORM packages under a stand-in platform, and the Kolibri app, in webkit.
import { platformTests } from "./platform_suite.mjs";

platformTests("webkit");
