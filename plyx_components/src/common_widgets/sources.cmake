# The shared widget kit: page frames, buttons, placeholders, loading and error views. (The dialogs, the
# navigation, the media, form and list widgets have folders of their own.)
plyx_folder_sources(
    QML_FILES AlertDialogView.qml AppBarSpacing.qml CachedImage.qml CloseSdkButton.qml CustomBackButton.qml
              CustomCloseButton.qml EmptyImage.qml EmptyVideo.qml ErrorEmptyKeysPage.qml ErrorScreen.qml
              FilledButton.qml GridContentPlaceholder.qml IconStatus.qml ListTileContentPlaceholder.qml
              LoadingFadingCircle.qml LoadingWidget.qml OutlinedButton.qml PlyxScaffold.qml PoweredByBottom.qml
              RoundedButton.qml RoundedContainer.qml ShadowBox.qml ShadowText.qml Shimmer.qml StackScaffold.qml SvgIcon.qml TextButton.qml TitlePlaceholder.qml)
plyx_folder_sources(QML_FILES ComponentSlot.qml)
