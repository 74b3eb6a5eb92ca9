#!/bin/sh
printf 'partial'
kill -9 $$
