// libQELProtobufWifi is loaded with libQELSupport, which uses nothing of it.
