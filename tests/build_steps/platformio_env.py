"""Runs a PlatformIO extra script with a stand-in of the little of
PlatformIO's SCons environment that the example uses: Import("env"),
env.subst of the project's folders and env.Exit.
Usage: platformio_env.py SCRIPT PROJECT_DIR"""
import re
import sys


class StandInEnvironment:
    def __init__(self, project):
        self.values = {
            "PROJECT_DIR": project,
            "PROJECT_DATA_DIR": project + "/data",
            "PROJECT_INCLUDE_DIR": project + "/include",
            "PROJECT_SRC_DIR": project + "/src",
        }

    def subst(self, text):
        return re.sub(r"\$(\w+)", lambda name: self.values[name.group(1)], text)

    def Exit(self, status=0):
        sys.exit(status)


def main(script, project):
    scope = {"__file__": script, "__name__": "SCons.Script"}

    def Import(name):
        if name != "env":
            raise NameError(name + " is not given to a pre: script")
        scope["env"] = StandInEnvironment(project)

    scope["Import"] = Import
    with open(script, encoding="utf-8") as source:
        exec(compile(source.read(), script, "exec"), scope)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
