# Before each build: the project's data folder as one header in include/,
# which the sketch includes as "web_bundle.h".
import subprocess

Import("env")  # PlatformIO gives its scripts Import and env

data = env.subst("$PROJECT_DATA_DIR")
header = env.subst("$PROJECT_INCLUDE_DIR/web_bundle.h")
if subprocess.call(["varnelle-convert", "--bundle", data, "--output", header]) != 0:
    env.Exit(1)
