#pragma once

// Whether the test runs under Wine, which takes no notice of some security a
// Windows test asks for (a pipe client's quality of service, integrity
// levels); such a test says so and is skipped there.
bool UnderWine();
