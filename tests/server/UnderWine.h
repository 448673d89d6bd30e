#pragma once

// Whether the test runs under Wine, which takes no notice of some security a
// Windows test asks for (a pipe client's quality of service, integrity
// levels), such a test saying so and being skipped there, and whose pipes
// are slower to serve a burst.
bool UnderWine();
