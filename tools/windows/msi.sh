#!/bin/sh
# Builds the Windows installer from the zip's staged folder with wixl
# (msitools' msibuild adds what wixl cannot write: the Environment table of
# the PATH entry):
#   tools/windows/msi.sh BUILD-WINDOWS-FOLDER PACKAGE-NAME VERSION OUTPUT.msi
# The folders bin, lib, examples and docs of BUILD-WINDOWS-FOLDER/stage/PACKAGE-NAME
# are installed; VERSION is the product's (the tests build an older one).
set -eu
cd "$(dirname "$0")/../.."
here=$(pwd)
out=$1
package=$2
version=$3
output=$4
work=$out/msi
rm -rf "$work"
mkdir -p "$work"
cp common/icon/dolvan.ico "$work/"
# wixl finds its sources relative to the folder it runs in: the build folder.
cmake -DSTAGE="$out/stage/$package" -DSTAGE_SOURCE="stage/$package" "-DFOLDERS=bin;lib;examples;docs" \
    -DOUTPUT="$work/files.wxs" -P tools/windows/msi-files.cmake
rm -f "$output"
(cd "$out" && wixl -a x64 -D Version="$version" -D IconFile=msi/dolvan.ico -o "$output" \
    "$here/tools/windows/dolvan.wxs" "$work/files.wxs")
# bin\ appended to the system's PATH when the Path feature is installed, and
# taken out of it again when it is removed (=-* : set at installation, removed
# at removal, the system's variable; [~]; : after what is there).
msibuild "$output" \
    -q 'CREATE TABLE `Environment` (`Environment` CHAR(72) NOT NULL, `Name` CHAR(255) NOT NULL LOCALIZABLE,
        `Value` CHAR(255) LOCALIZABLE, `Component_` CHAR(72) NOT NULL PRIMARY KEY `Environment`)' \
    -q "INSERT INTO \`Environment\` (\`Environment\`, \`Name\`, \`Value\`, \`Component_\`)
        VALUES ('PathEntry', '=-*PATH', '[~];[INSTALLDIR]bin', 'PathEntry')" \
    -q "INSERT INTO \`InstallExecuteSequence\` (\`Action\`, \`Sequence\`) VALUES ('RemoveEnvironmentStrings', 3300)" \
    -q "INSERT INTO \`InstallExecuteSequence\` (\`Action\`, \`Sequence\`) VALUES ('WriteEnvironmentStrings', 5200)"
