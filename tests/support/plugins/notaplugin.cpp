// An ordinary shared library that happens to lie in the plug-in folder.
extern "C" __attribute__((visibility("default"))) int kav_not_a_plugin()
{
    return 42;
}
