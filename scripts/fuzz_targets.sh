# Sourced by the scripts that fuzz: the fuzz targets by short name, and the fixture
# folders that seed each one.

# Every target's short name: build-fuzz/fuzz/NAME_reader_fuzz for the image readers,
# build-fuzz/fuzz/NAME_fuzz for the rest.
fuzz_target_names() {
  echo gif bmp pcx targa pal_file raw_file tiga_font pgl_packet config_file event_script
}

# The target's executable under the build folder $1.
fuzz_target_path() {
  local build=$1 name=$2
  if [ -x "$build/fuzz/${name}_reader_fuzz" ]; then
    echo "$build/fuzz/${name}_reader_fuzz"
  else
    echo "$build/fuzz/${name}_fuzz"
  fi
}

# The fixture folders under tests/data/ that seed the target, those that exist.
fuzz_seed_folders() {
  local format
  case "$1" in
    targa) format=tga ;;
    pal_file) format=pal ;;
    raw_file) format=raw ;;
    tiga_font) format=tiga ;;
    pgl_packet) format=pgl ;;
    config_file) format=config ;;
    event_script) format=script ;;
    *) format=$1 ;;
  esac
  local folder
  for folder in "tests/data/$format" "tests/data/$format/malformed"; do
    [ -d "$folder" ] && echo "$folder"
  done
  return 0
}
