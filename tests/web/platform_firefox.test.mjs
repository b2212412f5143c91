// SCORM packages under a stand-in platform, and the Kolibri app, in firefox.
import { platformTests } from "./platform_suite.mjs";

platformTests("firefox");
