/*
 * Runs three test classes in one program; runTests supplies the exit status.
 */
#include "TestAdmirals.h"
#include "TestSettingValue.h"
#include "TestSettingsFile.h"

#include "TestMain.h"

int main(int argc, char** argv) {
    return runTests<TestAdmirals, TestSettingValue, TestSettingsFile>(argc, argv);
}
