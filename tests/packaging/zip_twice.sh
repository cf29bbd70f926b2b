# Sourced by the zip tests, the Windows zip's and the DOS one's.
# zip_twice TOOLCHAIN ZIP: the same zip from two build directories, as two
# builders would have: stats built by cmake/TOOLCHAIN from $source in
# $out/one and $out/two, each packed, and fail=1 unless the two zips named
# ZIP are the same, byte for byte.
zip_twice() {
    local toolchain=$1 zip=$2 tree
    export SOURCE_DATE_EPOCH=1766448000
    for tree in one two; do
        cmake -S "$source" -B "$out/$tree" --toolchain "$source/cmake/$toolchain" -DBUILD_TESTING=OFF >/dev/null
        cmake --build "$out/$tree" --parallel --target stats >/dev/null
        cpack --config "$out/$tree/CPackConfig.cmake" -G ZIP -B "$out/$tree-zip" >/dev/null
    done
    if ! cmp "$out/one-zip/$zip" "$out/two-zip/$zip"; then
        echo "two builds of the same sources gave different zips"
        fail=1
    fi
}
