# What an installation holds, for the tests of the staged tree and of the Debian package.
# Sourced; paths are relative to the prefix.

PW_APP_ID=io.github.pixweaver.PixWeaver
PW_ICON_SIZES=(16 24 32 48 64 128 256)
PW_PROGRAMS=(pwedit pwsetup pwtool)

installed_files() {
    local program size
    for program in "${PW_PROGRAMS[@]}"; do
        echo "bin/$program"
        echo "share/man/man1/$program.1.gz"
        echo "share/bash-completion/completions/$program"
    done
    echo share/man/man5/pix-weaver.5.gz
    echo share/pix-weaver/LogoAll.INT
    echo share/pix-weaver/samples/BALL.SPR
    echo share/pix-weaver/samples/SUNSET.PAL
    echo "share/applications/$PW_APP_ID.desktop"
    echo "share/metainfo/$PW_APP_ID.metainfo.xml"
    echo share/mime/packages/pix-weaver.xml
    echo share/doc/pix-weaver/copyright
    echo share/doc/pix-weaver/changelog.gz
    for size in "${PW_ICON_SIZES[@]}"; do
        echo "share/icons/hicolor/${size}x${size}/apps/pix-weaver.png"
    done
}

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
