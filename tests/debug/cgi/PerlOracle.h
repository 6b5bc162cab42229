// Runs the real perl on given bytes, so that results can be compared with what Perl's own
// modules make of the same input.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace qm::test {

// True when perl can load the module.
bool PerlHasModule(const std::string& module);
// perl -e script with input on its standard input; its standard output and error together.
std::string RunPerl(const std::string& script, const std::string& input = {});

// The skip message of a test that needs module from the Debian package.
std::string MissingModuleMessage(const std::string& module, const std::string& package);

}  // namespace qm::test

#define QM_SKIP_WITHOUT_PERL_MODULE(module, package)                                          \
  do {                                                                                        \
    if (!qm::test::PerlHasModule(module)) GTEST_SKIP() << qm::test::MissingModuleMessage(module, package); \
  } while (false)
