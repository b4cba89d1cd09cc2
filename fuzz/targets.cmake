# The fuzz targets' sources and what they link, shared by the fuzz build
# (fuzz/CMakeLists.txt) and the corpus replay in the tests (tests/fuzz/).
set(SLIDEHAUL_FUZZ_SOURCES
  ${CMAKE_SOURCE_DIR}/fuzz/AnimatorFuzz.cpp
  ${CMAKE_SOURCE_DIR}/fuzz/AppConfigFuzz.cpp
  ${CMAKE_SOURCE_DIR}/fuzz/ContentFuzz.cpp
  ${CMAKE_SOURCE_DIR}/fuzz/HintAssetFuzz.cpp
  ${CMAKE_SOURCE_DIR}/fuzz/HouseAdFuzz.cpp
  ${CMAKE_SOURCE_DIR}/fuzz/InputScriptFuzz.cpp
  ${CMAKE_SOURCE_DIR}/fuzz/LevelTextFuzz.cpp
  ${CMAKE_SOURCE_DIR}/fuzz/SavedDataFuzz.cpp
  ${CMAKE_SOURCE_DIR}/fuzz/SceneFuzz.cpp
  ${CMAKE_SOURCE_DIR}/fuzz/SettingsFuzz.cpp
  ${CMAKE_SOURCE_DIR}/fuzz/StarRecordsFuzz.cpp
  ${CMAKE_SOURCE_DIR}/fuzz/SwipeFileFuzz.cpp
  ${CMAKE_SOURCE_DIR}/fuzz/TemplateFuzz.cpp
  ${CMAKE_SOURCE_DIR}/fuzz/WorkshopFuzz.cpp
  ${CMAKE_SOURCE_DIR}/tests/store/FaultInjectionFileSystem.cpp)
set(SLIDEHAUL_FUZZ_LIBS level_tools workshop app_runtime services levelflow board platform_content platform_input platform_store platform_native)
